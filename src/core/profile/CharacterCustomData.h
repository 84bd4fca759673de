#pragma once
// The character's look as shop item and colour indexes (-1: none). Kept in the profile and
// sent, as compact JSON, in a networked character's instantiation data.
#include "platform/json/JsonRecord.h"

class CharacterCustomData {
public:
    int Outfit = 2;
    int Tops = -1;
    int Bottoms = -1;
    int Shoes = -1;
    int Hair = 0;
    int Glasses = -1;
    int Hat = -1;
    int Mask = -1;
    int FaceTexture = 0;
    int HairColor = 0;
    int SkinColor = 0;

    bool operator==(const CharacterCustomData&) const = default;
};
ENGINE_JSON_RECORD(CharacterCustomData, Outfit, Tops, Bottoms, Shoes, Hair, Glasses, Hat, Mask, FaceTexture, HairColor,
                   SkinColor)
