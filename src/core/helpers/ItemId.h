#pragma once
// ItemId: tags its object with a shop item id; the appearance shops read it.
#include <string>

#include "platform/core/MonoBehaviour.h"

class ItemId : public engine::MonoBehaviour {
public:
    std::string Id;
};
