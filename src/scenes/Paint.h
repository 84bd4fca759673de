#pragma once
// The flat colours the scene builders give their objects: one shared material a name, made on
// first use under "Materials/<name>".
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace ZQ::Scenes {

engine::Material* Paint(const std::string& name, engine::Color color);

}  // namespace ZQ::Scenes
