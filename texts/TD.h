// The text object: every shown text as one field per text id, filled from one language table
// at a time. This part holds the language values and the current language, which other
// services read (the community link per language).
#pragma once

#include "engine/scene.h"

class TD : public qx::Behaviour {
public:
    // The names are a wire format: requests to the server carry the device language's name.
    enum class LANGUAGE_TYPE {
        NONE = -1, ENG = 0, KOR = 1, JPN = 2, CHN = 3, TWN = 4, IDN = 5, THA = 6, VNM = 7, SPA = 8,
        GER = 9, ITA = 10, FRA = 11, RUS = 12, ARA = 13, POR = 14, RUM = 15, BEL = 16, SWE = 17,
        UKR = 18, LIT = 19, HUN = 20, NOT_INIT = 99
    };
    static const char* LanguageTypeName(LANGUAGE_TYPE t);

    // Class-wide language state (per scene): before the first load the language reads KOR.
    struct LanguageState {
        LANGUAGE_TYPE languageType = LANGUAGE_TYPE::NOT_INIT;
        LANGUAGE_TYPE LANGUAGE = LANGUAGE_TYPE::KOR;
        int LANGUAGE_CODE = 0;
        int CURRENCY_CODE = 0;
    };
    static LanguageState& languageState() { return qx::Scene::Get().State<LanguageState>(); }
    static LANGUAGE_TYPE& LANGUAGE() { return languageState().LANGUAGE; }
};
