#include "online/RegisterOnline.h"

#include "online/RemotePlayerUI.h"
#include "platform/core/Resources.h"

namespace ZQ {

// The name tag template over remote players; the lobby comes later.
void RegisterOnline() { engine::Resources::RegisterTemplate("UI/Remote-Player-Tag", &RemotePlayerUI::BuildTemplate); }

}  // namespace ZQ
