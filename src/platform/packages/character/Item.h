#pragma once
// An inventory item: an id, the object template that equipping instantiates, and named integer
// attributes ("AmmoCount" holds a firearm's clip).
#include <string>
#include <vector>

namespace engine::character {

struct ItemAttribute {
    std::string name;
    int value = 0;
};

struct Item {
    int id = 0;
    std::string name;
    std::string originalObject;  // object template path
    float equipDelayTime = 0.5f;  // seconds from the equip call to the object in hand
    std::vector<ItemAttribute> attributes;

    ItemAttribute* GetItemAttribute(const std::string& attributeName);
};

}  // namespace engine::character
