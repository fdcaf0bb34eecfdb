/*
 * Both constructors fall back to one shared empty list, so a default-made array can be measured,
 * indexed and iterated like a filled one.
 */
#include "texts/TextArray.h"

namespace {
const std::shared_ptr<const TextArray::List>& EmptyList() {
    static const auto empty = std::make_shared<const TextArray::List>();
    return empty;
}
// Handed out by reference, so it must outlive the call.
const std::string kMissing = "null";
}  // namespace

TextArray::TextArray() : list_(EmptyList()) {}

TextArray::TextArray(std::shared_ptr<const List> list) : list_(list ? std::move(list) : EmptyList()) {}

const std::string& TextArray::operator[](int index) const {
    if (index < 0 || index >= static_cast<int>(list_->size())) return kMissing;
    return (*list_)[static_cast<size_t>(index)];
}
