/*
 * Assembles the game's scenes from layouts and code-made objects: each builder loads a layout,
 * adds the behaviour components and fills their fields with objects found by path. Registration
 * comes first, because the builders load templates and resources by name, and it then hands the
 * four builders to the scene manager with their build indices. Popups, audio and settings have
 * shared builders, so a scene that needs them gets its own set. A path missing from a layout is
 * logged and leaves a null or unset field; the builders themselves carry on. Gameplay is the
 * largest builder, with the district layout supplying the places for the car, police, spawn points
 * and city life.
 */
#include "scenes/GameScenes.h"

#include <memory>
#include <string>

#include "city/RegisterCity.h"
#include "core/RegisterCore.h"
#include "core/analytics/BeaconInit.h"
#include "core/analytics/PushwellInit.h"
#include "core/audio/AudioHandler.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioObjectPooler.h"
#include "core/menu/EnterUsernamePopup.h"
#include "core/menu/MainMenuCharacter.h"
#include "core/menu/MainSceneUI.h"
#include "core/menu/RateUsPopup.h"
#include "core/menu/SocialMediaLinks.h"
#include "core/screens/LoadingScreen.h"
#include "core/screens/Popups.h"
#include "core/settings/InGameQualitySettings.h"
#include "core/settings/SettingsPanel.h"
#include "core/startup/SplashScreen.h"
#include "core/startup/SplashVideoPlayer.h"
#include "online/RegisterOnline.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "player/GameLoader.h"
#include "player/PlayerSpawnPoint.h"
#include "player/RegisterPlayer.h"
#include "player/car/OnlineRoom.h"
#include "player/car/PlayerCars.h"
#include "player/hud/GameplayHud.h"
#include "player/hud/MainUI.h"
#include "player/hud/WeaponSwitcherUI.h"
#include "scenes/CharacterExtras.h"
#include "scenes/CharacterModels.h"
#include "scenes/CharacterTemplates.h"
#include "scenes/CityContent.h"
#include "scenes/CityLife.h"
#include "scenes/DeveloperScene.h"
#include "scenes/PoliceTemplates.h"
#include "scenes/WeaponTemplates.h"
#include "scenes/WorldLayout.h"
#include "shops/RegisterShops.h"
#include "story/MissionsManager.h"
#include "story/RegisterStory.h"
#include "story/SceneRefs.h"

namespace ZQ::Scenes {
namespace {
using engine::GameObject;

// The component T on the object at path below root; logged when the layout lacks it.
template <class T>
T* At(GameObject* root, std::string_view path) {
    // A null root, a missing object and an object without a T all end in the same log line and a
    // null result, so the message alone does not tell which of them happened.
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    T* c = t ? t->gameObject()->template GetComponent<T>() : nullptr;
    if (!c) engine::Debug::LogError("Scenes: '" + std::string(path) + "' is missing from its layout.");
    return c;
}

// Unlike At, this asks for no component, so it suits plain containers and markers.
GameObject* Object(GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    if (!t) engine::Debug::LogError("Scenes: '" + std::string(path) + "' is missing from its layout.");
    return t ? t->gameObject() : nullptr;
}

// The story's first cutscene: an empty stand-in until the mission's timelines are made.
constexpr const char* kFirstCutscene = "Cinematics/Mission-0/Cutscene-0";
// Has to run before the gameplay scene is built, since that builder loads the cutscene by this
// name for the first mission.
void RegisterCutscenes() {
    engine::Resources::RegisterTemplate(kFirstCutscene, [] { return GameObject::Create("Cutscene-0"); });
}

constexpr const char* kParkedCar = "Cars/Car-01";

// The scene's popup box (the quit popup needs one wherever the back stack can run empty).
void BuildPopups() {
    // Each call loads the layout anew and wires its own box. If the layout does not load, the
    // scene goes on without popups.
    GameObject* root = engine::UiLayout::Load("Layouts/Popups");
    if (!root) return;
    auto* popups = root->AddComponent<Popups>();
    popups->UIContainer = Object(root, "UIContainer");
    popups->Title = At<engine::Text>(root, "UIContainer/Panel/Title");
    popups->Message = At<engine::Text>(root, "UIContainer/Panel/Message");
    popups->TwoBttnsGroup = Object(root, "UIContainer/Panel/TwoBttnsGroup");
    popups->OkBttn = At<engine::Button>(root, "UIContainer/Panel/TwoBttnsGroup/OkBttn");
    popups->OkBttnText = At<engine::Text>(root, "UIContainer/Panel/TwoBttnsGroup/OkBttn/Text");
    popups->CancelBttn = At<engine::Button>(root, "UIContainer/Panel/TwoBttnsGroup/CancelBttn");
    popups->CancelBttnText = At<engine::Text>(root, "UIContainer/Panel/TwoBttnsGroup/CancelBttn/Text");
    popups->SingleBttnGroup = Object(root, "UIContainer/Panel/SingleBttnGroup");
    popups->SingleBttn = At<engine::Button>(root, "UIContainer/Panel/SingleBttnGroup/SingleBttn");
    popups->SingleBttnText = At<engine::Text>(root, "UIContainer/Panel/SingleBttnGroup/SingleBttn/Text");
    popups->BackBackBttn = At<engine::Button>(root, "UIContainer/BackBackBttn");
    popups->PopUpIcon = At<engine::Image>(root, "UIContainer/Panel/PopUpIcon");
}

// The scene's sound manager with its source pool and, where ambience plays, its handler.
void BuildAudio(bool withAmbience) {
    // The settings screen loads the mixer by this same path; the two strings must stay equal for
    // its sliders and this manager to share one mixer.
    engine::AudioMixer* mixer = engine::Resources::Load<engine::AudioMixer>("Audio/MainMixer");
    GameObject* pooled = GameObject::Create("PooledAudio");
    // The pattern handed to the pool is switched off, so it does not act as a scene object in its
    // own right.
    pooled->SetActive(false);
    GameObject::Create("AudioPool")->AddComponent<AudioObjectPooler>()->objectToPool = pooled;
    GameObject* managerObject = GameObject::Create("AudioManager");
    auto* manager = managerObject->AddComponent<AudioManager>();
    manager->MainAudioMixer = mixer;
    // The interface sound source sits on the manager's own object, so the two exist and go
    // together.
    manager->UiSfxSource = managerObject->AddComponent<engine::AudioSource>();
    // The tracks are added in this order, one entry a name, so a track's index in AudioClips is
    // its place in this list.
    for (const char* track : {"Music/Desert-Drive", "Music/Night-Souk", "Music/Corniche"})
        manager->AudioClips.emplace_back(engine::Resources::Load<engine::AudioClip>(track));
    if (withAmbience) GameObject::Create("AudioHandler")->AddComponent<AudioHandler>();
}

// Fills a toggle group whose slot numbers carry meaning: the button named by options[i] goes to
// slot i, so a gap is written as an empty name. For the quality row, "Level2" is options[2] and
// lands in slot 2, while slots 0, 3 and 4 keep empty entries. slots must be at least
// options.size(), as the loop indexes the resized list without a check.
Ferro::UI::ButtonToggleGroup Row(GameObject* panel, const std::string& row, const std::vector<std::string>& options,
                                 int slots) {
    Ferro::UI::ButtonToggleGroup group;
    group.Options.resize(static_cast<size_t>(slots));
    for (size_t i = 0; i < options.size(); ++i) {
        // An empty name would look up a path such as "QualityRow/" and log it as missing, though
        // the gap is intended.
        if (options[i].empty()) continue;
        const std::string path = row + "/" + options[i];
        group.Options[i].Bttn = At<engine::Button>(panel, path);
        group.Options[i].ActiveImage = At<engine::Image>(panel, path + "/Active");
    }
    return group;
}

// The settings screen, opened by openButton; in the gameplay scene it also offers the exit.
void BuildSettings(engine::Button* openButton, bool inGameplay) {
    // A null root gives a null panel as well, so the single return below covers both before root
    // is used.
    GameObject* root = engine::UiLayout::Load("Layouts/Settings");
    GameObject* panel = Object(root, "SettingsPanelObject");
    if (!panel) return;
    // The component goes on the root, not on the panel that is shown and hidden, so hiding the
    // panel leaves the component's own object active.
    auto* settings = root->AddComponent<SettingsPanel>();
    settings->MainAudioMixer = engine::Resources::Load<engine::AudioMixer>("Audio/MainMixer");
    settings->SettingsPanelObject = panel;
    settings->Language = Row(panel, "LanguageRow", {"English", "Arabic"}, 2);
    settings->MainSoundSlider = At<engine::Slider>(panel, "MainVolume/Slider");
    settings->SfxSlider = At<engine::Slider>(panel, "SfxVolume/Slider");
    settings->MusicSlider = At<engine::Slider>(panel, "MusicVolume/Slider");
    settings->AmbientSlider = At<engine::Slider>(panel, "AmbientVolume/Slider");
    // The row's index is the engine's quality level; levels 0, 3 and 4 have no button.
    settings->Quality = Row(panel, "QualityRow", {"", "Level1", "Level2", "", "", "Level5"}, 6);
    settings->Shadows = Row(panel, "ShadowsRow", {"On", "Off"}, 2);
    settings->CarControl = Row(panel, "CarControlRow", {"Buttons", "Gyro", "Steering"}, 3);
    settings->ManualGearToggle = Row(panel, "DrivingStyleRow", {"Drift", "Normal"}, 2);
    settings->ExitSettingsButton = At<engine::Button>(panel, "ExitSettingsButton");
    // Outside gameplay the exit button is hidden and the ExitButton field stays unset; the button
    // is still expected in the layout, or its absence is logged.
    if (inGameplay)
        settings->ExitButton = At<engine::Button>(panel, "ExitButton");
    else if (GameObject* exit = Object(panel, "ExitButton"))
        exit->SetActive(false);
    // The listener keeps this Ref, not the raw pointer, and tests it at each click, so a click
    // does nothing once the Ref reads null. Without an open button no listener is added, and the
    // panel must be shown by other means.
    engine::Ref<GameObject> shown(panel);
    if (openButton) openButton->onClick.AddListener([shown] {
        if (shown) shown->SetActive(true);
    });
}

void BuildIntro() {
    engine::UiLayout::Load("Layouts/Intro");
    auto* video = GameObject::Create("SplashVideo")->AddComponent<SplashVideoPlayer>();
    video->VideoName = "intro.mp4";
    // The next scene depends on the indices given at registration: Intro is 0, so Start-Up at 1
    // follows it.
    video->LoadNextSceneInBuild = true;
}

void BuildStartUp() {
    GameObject* overlays = engine::UiLayout::Load("Layouts/Overlays");
    // The loading component is added only if the overlay layout loads. No other builder in this
    // file adds one.
    if (overlays) {
        auto* loading = overlays->AddComponent<LoadingScreen>();
        loading->MainLoadingScreen = Object(overlays, "MainLoadingScreen");
        loading->SimpleLoadingScreen = Object(overlays, "SimpleLoadingScreen");
        if (GameObject* circle = Object(overlays, "SimpleLoadingScreen/LoadingCircle")) loading->LoadingCircle = circle->transform();
    }
    BuildPopups();
    // False leaves out the ambience handler; the music, the pool and the interface source are
    // still made.
    BuildAudio(false);
    GameObject::Create("Analytics")->AddComponent<BeaconInit>();
    GameObject::Create("PushNotifications")->AddComponent<PushwellInit>();
    GameObject* screen = engine::UiLayout::Load("Layouts/Start-Up");
    auto* splash = GameObject::Create("SplashScreen")->AddComponent<SplashScreen>();
    // A failed layout load is not tested here: At accepts the null root, logs each path and leaves
    // these fields null.
    splash->LanguageSelection = At<engine::CanvasGroup>(screen, "LanguagePanel");
    splash->ArabicBttn = At<engine::Button>(screen, "LanguagePanel/ArabicBttn");
    splash->EnglishBttn = At<engine::Button>(screen, "LanguagePanel/EnglishBttn");
}

void BuildMainMenu() {
    BuildPopups();
    BuildAudio(false);
    GameObject* menu = engine::UiLayout::Load("Layouts/Main-Menu");
    // The menu must be loaded before this call, because the button that opens the settings is part
    // of it.
    BuildSettings(At<engine::Button>(menu, "MainScreen/SettingsBttn"), false);
    auto* ui = GameObject::Create("MainSceneUI")->AddComponent<MainSceneUI>();
    ui->FreePlayBttn = At<engine::Button>(menu, "MainScreen/FreePlayBttn");
    ui->MultiplayerBttn = At<engine::Button>(menu, "MainScreen/MultiplayerBttn");
    ui->MainScreen = Object(menu, "MainScreen");
    ui->MultiplayerScreen = Object(menu, "MultiplayerScreen");

    auto* links = GameObject::Create("SocialMediaLinks")->AddComponent<SocialMediaLinks>();
    links->facebookLink = GAME_FACEBOOK_URL;
    links->instagramLink = GAME_INSTAGRAM_URL;
    links->youtubeLink = GAME_YOUTUBE_URL;
    // Each social button is bound only if the layout has it; a missing one is logged by At and the
    // other two still work.
    if (auto* b = At<engine::Button>(menu, "MainScreen/Social/FacebookBttn"))
        b->onClick.AddListener(engine::Bind(links, &SocialMediaLinks::BtnFaceBook_OnClick));
    if (auto* b = At<engine::Button>(menu, "MainScreen/Social/InstagramBttn"))
        b->onClick.AddListener(engine::Bind(links, &SocialMediaLinks::BtnInstagram_OnClick));
    if (auto* b = At<engine::Button>(menu, "MainScreen/Social/YoutubeBttn"))
        b->onClick.AddListener(engine::Bind(links, &SocialMediaLinks::BtnYoutube_OnClick));

    // From here the paths are relative to the prompt, not to the menu, so the popup can move
    // within the layout as long as its inner structure stays.
    if (GameObject* prompt = Object(menu, "EnterUsernamePopup")) {
        auto* name = prompt->AddComponent<EnterUsernamePopup>();
        name->Input = At<engine::InputField>(prompt, "Input");
        name->Submit = At<engine::Button>(prompt, "Submit");
    }

    if (GameObject* rateRoot = Object(menu, "RateUs")) {
        auto* rate = rateRoot->AddComponent<RateUsPopup>();
        rate->PopUpRoot = Object(rateRoot, "PopUpRoot");
        // The layout counts stars from 1 and the lists from 0, so Star3 is index 2. Both lists
        // grow on every pass, even when a lookup fails, which keeps a button and its lit image at
        // the same index.
        for (int i = 1; i <= 5; ++i) {
            const std::string star = "PopUpRoot/Panel/Stars/Star" + std::to_string(i);
            rate->StarButtons.emplace_back(At<engine::Button>(rateRoot, star));
            rate->Stars.emplace_back(Object(rateRoot, star + "/Lit"));
        }
        rate->SubmitBttn = At<engine::Button>(rateRoot, "PopUpRoot/Panel/SubmitBttn");
        rate->CancelBttn = At<engine::Button>(rateRoot, "PopUpRoot/Panel/CancelBttn");
        rate->BackBackBttn = At<engine::Button>(rateRoot, "PopUpRoot/BackBackBttn");
    }

    const std::string sitting = "Animations/Sitting";
    // An empty controller is registered only when none can be loaded. This must come before the
    // load below, and on a later visit to the menu the one already registered is found and reused.
    if (!engine::Resources::Load<engine::RuntimeAnimatorController>(sitting))
        engine::Resources::Add(sitting, std::make_unique<engine::RuntimeAnimatorController>());
    GameObject* vozudi = BuildCharacterModel(Character::Vozudi);
    GameObject* rerir = BuildCharacterModel(Character::Rerir);
    // Both models start hidden, so neither appears until something activates it; the menu figure
    // receives references to both.
    vozudi->SetActive(false);
    rerir->SetActive(false);
    auto* figure = GameObject::Create("MainMenuCharacter")->AddComponent<MainMenuCharacter>();
    figure->SittingAnimator = engine::Resources::Load<engine::RuntimeAnimatorController>(sitting);
    figure->VozudiModel = vozudi;
    figure->RerirModel = rerir;
}

// The gameplay scene: the HUD, the district, the loader with the district's spawn points and the
// story's scene singletons.
void BuildGameplay() {
    BuildPopups();
    BuildAudio(true);
    GameObject* hud = engine::UiLayout::Load("Layouts/Gameplay");
    BuildSettings(At<engine::Button>(hud, "SettingsBttn"), true);
    // The district comes before everything that stands on it or takes a marker from it: the
    // extras, the sun, the parked car, the police, the spawn points and the city life.
    GameObject* district = WorldLayout::Load("Layouts/District");
    PlaceDistrictExtras(district);
    GameObject::Create("QualitySettings")->AddComponent<InGameQualitySettings>()->MainLightInGame =
        At<engine::Light>(district, "Sun");

    // The result may be null, so each later use of it is guarded, and the scene is still built
    // without the HUD's references.
    MainUI* ui = BuildGameplayHud(nullptr);
    // Free play's car, parked at the kerb in front of spawn point 0. In a room every player
    // brings a networked car of its own; a car of the scene would be nobody's on the network.
    if (GameObject* parked = ZQ::InOnlineRoom() ? nullptr : Object(district, "ParkedCars/Parked-Car-0"))
        if (GameObject* car = engine::Resources::Load<GameObject>(kParkedCar))
            engine::Object::Instantiate(car, parked->transform()->position(), parked->transform()->rotation());

    auto* refs = GameObject::Create("SceneRefs")->AddComponent<SceneRefs>();
    if (ui) {
        auto* group = ui->GetComponent<engine::CanvasGroup>();
        // An existing group is reused and one is added only when the HUD has none, so the HUD does
        // not end up with two.
        refs->GameplayUIRoot = group ? group : ui->gameObject()->AddComponent<engine::CanvasGroup>();
        refs->ExitCarBttn = ui->ExitCarBttn;
        refs->CarCamera = ui->CarCamera;
        refs->CharacterCamera = ui->CharacterCamera;
        // The switcher is stored as its object, so the panel has to be tested before gameObject()
        // is called on it.
        if (ui->WeaponSwitcherPanel) refs->WeaponSwitcher = ui->WeaponSwitcherPanel->gameObject();
    }
    refs->StorePoints = Object(district, "City/StorePoints");
    BuildPolice(district);
    auto* missions = GameObject::Create("MissionsManager")->AddComponent<MissionsManager>();
    // The story starts with a single mission holding a sequence of one cutscene, the template
    // registered by RegisterCutscenes.
    missions->Missons.push_back(Mission{CinematicSequence{{engine::Resources::Load<GameObject>(kFirstCutscene)}}});
#if GAME_TESTING_PANEL
    // Either a missing HUD or a missing character camera passes null, and the panel is then built
    // without its camera effect.
    BuildTestingPanel(ui && ui->CharacterCamera ? ui->CharacterCamera->gameObject() : nullptr);
#endif

    auto* loader = GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    // The placeholder is optional: without it the error is logged and the loader's field stays
    // unset.
    if (GameObject* placeholder = Object(district, "Story/CharacterPlaceholder"))
        loader->CharacterPlaceholder = placeholder->transform();
    if (GameObject* points = Object(district, "SpawnPoints")) {
        // Spawn points are numbered by their order under the container: the first child becomes
        // index 0, the one the parked car is meant to stand in front of. Reordering the children
        // in the layout therefore renumbers the spawn points.
        for (int i = 0; i < points->transform()->childCount(); ++i) {
            GameObject* point = points->transform()->GetChild(i)->gameObject();
            auto* spawn = point->AddComponent<PlayerSpawnPoint>();
            // Both markers are looked up below the point itself. A missing one is logged and left
            // unset, but the point is still added, so the indices of those after it do not shift.
            if (GameObject* character = Object(point, "CharacterPoint")) spawn->CharacterPoint = character->transform();
            if (GameObject* car = Object(point, "CarPoint")) spawn->CarPoint = car->transform();
            loader->SpawnPoints.emplace_back(spawn);
        }
    }
    BuildCityLife(district);
}
}  // namespace

// Must run before a scene is opened, since the builders depend on the templates and resources
// registered here.
void RegisterGameScenes() {
    // Each subsystem registers its handlers and templates, lowest layer first.
    RegisterCore();
    RegisterPlayer();
    RegisterPlayerCars();
    RegisterCity();
    RegisterStory();
    RegisterShops();
    RegisterOnline();
    RegisterCityContent();
    RegisterCityLifeTemplates();
    // Makes the first cutscene loadable by name; without it the mission built with the gameplay
    // scene would be given whatever a load of an unregistered path returns.
    RegisterCutscenes();
    RegisterCharacterTemplates();
    RegisterWeaponTemplates();
    RegisterPoliceTemplates();
    // The last argument is the build index. The intro moves on to the next index, so changing
    // these numbers changes what follows it.
    engine::SceneManager::AddScene("Intro", BuildIntro, 0);
    engine::SceneManager::AddScene("Start-Up", BuildStartUp, 1);
    engine::SceneManager::AddScene("Main-Menu", BuildMainMenu, 2);
    engine::SceneManager::AddScene("Gameplay", BuildGameplay, 3);
    // Registered by name alone, without an index, so it stays outside the sequence above.
    RegisterDeveloperScene();
}

}  // namespace ZQ::Scenes
