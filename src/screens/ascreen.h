#pragma once
// placeholder: the real monitor descriptor replaces this file at merge.
#include <cstdint>

class ascreen {
public:
    std::int32_t mode = 0;
    std::int32_t mirror = 0;
    std::int32_t prompt = 0;
    std::int32_t control = 0;
    std::int32_t idealwidth = 0;
    std::int32_t idealheight = 0;
    std::int32_t idealdepth = 0;
};
