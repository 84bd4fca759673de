/*
 * Cross-casts the registered local character; one without this interface gives null.
 */
#include "player/hud/IHudCharacter.h"

#include "core/contracts/ILocalCharacter.h"

IHudCharacter* IHudCharacter::Local() { return dynamic_cast<IHudCharacter*>(ILocalCharacter::Local()); }
