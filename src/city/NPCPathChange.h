#pragma once
// NPCPathChange: an editing aid on a crowd path that fills a crossing record from its own path.
#include "city/PathChange.h"
#include "platform/core/MonoBehaviour.h"

class NPCPathChange : public engine::MonoBehaviour {
public:
    engine::Ref<WalkPath> changePath;
    engine::Ref<NPCPathControlPoints> newCtrlPoint;
    PathChange pathChangeRef;

    void Awake() override;
};
