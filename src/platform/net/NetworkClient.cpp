/*
 * Forwards the game's static calls to whichever NetClient is current at the moment of the call. No
 * networking state is kept here, so after SetCurrent the same call reaches another client.
 * References and pointers handed back belong to the client that answered. The reset at the end is
 * hooked into StaticState.
 */
#include "platform/net/NetworkClient.h"

#include "platform/core/StaticState.h"

namespace engine {
namespace {
// Looked up afresh on each call; a cached reference would go on naming the old client after
// SetCurrent.
NetClient& C() { return NetClient::Current(); }
}  // namespace

ClientState NetworkClient::State() { return C().State(); }
bool NetworkClient::IsConnected() { return C().IsConnected(); }
bool NetworkClient::IsConnectedAndReady() { return C().IsConnectedAndReady(); }
bool NetworkClient::InLobby() { return C().InLobby(); }
bool NetworkClient::InRoom() { return C().InRoom(); }
bool NetworkClient::OfflineMode() { return C().OfflineMode(); }
void NetworkClient::set_OfflineMode(bool value) { C().SetOfflineMode(value); }
const std::string& NetworkClient::GameVersion() { return C().GameVersion(); }
void NetworkClient::set_GameVersion(std::string version) { C().SetGameVersion(std::move(version)); }
// Gives write access to the client's own settings; a reference kept across SetCurrent still
// changes the earlier client.
NetworkSettings& NetworkClient::Settings() { return C().settings; }
bool NetworkClient::ConnectUsingSettings() { return C().ConnectUsingSettings(); }
void NetworkClient::Disconnect() { C().Disconnect(); }
bool NetworkClient::JoinLobby() { return C().JoinLobby(); }
bool NetworkClient::CreateRoom(std::string_view roomName, const RoomOptions& options) {
    return C().CreateRoom(roomName, options);
}
bool NetworkClient::JoinRoom(std::string_view roomName, std::string_view pin) { return C().JoinRoom(roomName, pin); }
bool NetworkClient::LeaveRoom() { return C().LeaveRoom(); }
// Points into the client's own room storage, so fetch it again rather than keep it after leaving.
const NetworkRoom* NetworkClient::CurrentRoom() { return C().CurrentRoom(); }
const NetworkPlayer& NetworkClient::LocalPlayer() { return C().LocalPlayer(); }
bool NetworkClient::IsMasterClient() { return C().IsMasterClient(); }
const NetworkPlayer* NetworkClient::Player(int actorNumber) { return C().Player(actorNumber); }
void NetworkClient::SetLocalNickName(std::string nickName) { C().SetLocalNickName(std::move(nickName)); }
bool NetworkClient::SetRoomProperties(const PropertyTable& changed, const PropertyTable& expected,
                                      const std::vector<std::string>& expectedAbsent) {
    return C().SetRoomProperties(changed, expected, expectedAbsent);
}
bool NetworkClient::SetLocalPlayerProperties(const PropertyTable& changed, const PropertyTable& expected) {
    return C().SetLocalPlayerProperties(changed, expected);
}
bool NetworkClient::IsMessageQueueRunning() { return C().IsMessageQueueRunning(); }
void NetworkClient::set_IsMessageQueueRunning(bool value) { C().SetMessageQueueRunning(value); }
GameObject* NetworkClient::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                       int group, const NetData& data) {
    return C().Instantiate(path, position, rotation, group, data);
}
void NetworkClient::AddCallbackTarget(NetworkCallbacks* target) { C().AddCallbackTarget(target); }
// Acts on the client current now, so a target added before a SetCurrent must be removed through
// the client it was added to.
void NetworkClient::RemoveCallbackTarget(NetworkCallbacks* target) { C().RemoveCallbackTarget(target); }
void NetworkClient::ResetForTests() {
    // Must come before the Reset: with no client set, C() yields the run's own. In the other order
    // a client set by a test would be reset instead.
    NetClient::SetCurrent(nullptr);
    C().Reset();
}

namespace {
// Nothing reads the value; the constant exists so that its initializer registers the reset during
// static initialization.
[[maybe_unused]] const bool kReset = StaticState::OnReset(&NetworkClient::ResetForTests);
}  // namespace

}  // namespace engine
