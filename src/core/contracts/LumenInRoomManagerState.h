#pragma once
// What the menu sets of the tracker of the players in an online room. The online subsystem's
// `ZQ::Lumen::LumenInRoomManager` derives from it.
namespace ZQ::Lumen {

struct LumenInRoomManagerState {
    // Set just before the game asks to disconnect on purpose; the tracker's disconnection
    // handler reads it and sets it back.
    static inline bool DisconnectedIntentionally = false;
};

}  // namespace ZQ::Lumen
