#pragma once
// What the shell needs of the tracker of the players in an online room.
namespace ZQ::Lumen {

class LumenInRoomManager {
public:
    // Set just before the game asks to disconnect on purpose; the tracker's disconnection
    // handler reads it and sets it back.
    static inline bool DisconnectedIntentionally = false;
};

}  // namespace ZQ::Lumen
