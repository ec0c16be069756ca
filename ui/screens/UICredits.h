#pragma once

#include "ui/root/UIScreen.h"

// The credits: a list of the makers and a way back to the options.
class UICredits : public UIScreen {
public:
    static void Register(platform::ComponentRegistry& registry);

    void OnTapBack();
};
