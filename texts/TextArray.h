// A text array of the text object: a shared, never-changed list of texts. A language load
// puts a new list in the field, so a copy taken before the change keeps the old language.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TextArray {
public:
    using List = std::vector<std::string>;

    TextArray();
    explicit TextArray(std::shared_ptr<const List> list);

    // The entry, or the game's missing-text "null" for an index outside the list.
    const std::string& operator[](int index) const;
    int Length() const { return static_cast<int>(list_->size()); }
    size_t size() const { return list_->size(); }
    List::const_iterator begin() const { return list_->begin(); }
    List::const_iterator end() const { return list_->end(); }
    // Whether two holders share one list (the same load).
    bool SameList(const TextArray& other) const { return list_ == other.list_; }
    const List& list() const { return *list_; }

private:
    std::shared_ptr<const List> list_;
};
