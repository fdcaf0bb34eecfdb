#include "texts/TD.h"

const char* TD::LanguageTypeName(LANGUAGE_TYPE t) {
    switch (t) {
        case LANGUAGE_TYPE::NONE: return "NONE";
        case LANGUAGE_TYPE::ENG: return "ENG";
        case LANGUAGE_TYPE::KOR: return "KOR";
        case LANGUAGE_TYPE::JPN: return "JPN";
        case LANGUAGE_TYPE::CHN: return "CHN";
        case LANGUAGE_TYPE::TWN: return "TWN";
        case LANGUAGE_TYPE::IDN: return "IDN";
        case LANGUAGE_TYPE::THA: return "THA";
        case LANGUAGE_TYPE::VNM: return "VNM";
        case LANGUAGE_TYPE::SPA: return "SPA";
        case LANGUAGE_TYPE::GER: return "GER";
        case LANGUAGE_TYPE::ITA: return "ITA";
        case LANGUAGE_TYPE::FRA: return "FRA";
        case LANGUAGE_TYPE::RUS: return "RUS";
        case LANGUAGE_TYPE::ARA: return "ARA";
        case LANGUAGE_TYPE::POR: return "POR";
        case LANGUAGE_TYPE::RUM: return "RUM";
        case LANGUAGE_TYPE::BEL: return "BEL";
        case LANGUAGE_TYPE::SWE: return "SWE";
        case LANGUAGE_TYPE::UKR: return "UKR";
        case LANGUAGE_TYPE::LIT: return "LIT";
        case LANGUAGE_TYPE::HUN: return "HUN";
        case LANGUAGE_TYPE::NOT_INIT: return "NOT_INIT";
    }
    return "NONE";
}
