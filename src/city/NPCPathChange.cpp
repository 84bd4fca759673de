/*
 * Copies the two configured references and this object's own path and registration into one record
 * on waking.
 */
#include "city/NPCPathChange.h"

#include "city/NPCPathControlPoints.h"
#include "city/WalkPath.h"

void NPCPathChange::Awake() {
    pathChangeRef.currentPath = GetComponent<WalkPath>();
    pathChangeRef.changePath = changePath;
    pathChangeRef.newCtrlPoint = newCtrlPoint;
    pathChangeRef.currentCtrlPoint = GetComponent<NPCPathControlPoints>();
}
