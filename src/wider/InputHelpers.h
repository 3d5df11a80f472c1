#pragma once

#include "platform/ui/KeyPressHelper.h"

// The input-helper component as the wider system registers it ("InputHelpers.KeyPress"):
// the program holds two, `KeyPressHelper` and `KeyPressHelper2`. The key filters
// themselves are the UI platform's.
class KeyPressHelper : public ui::KeyPressHelper {
    Q_OBJECT
public:
    using ui::KeyPressHelper::KeyPressHelper;
};
