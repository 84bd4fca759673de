#pragma once
// NPCPedBase: the pooled part of every city pedestrian; the pedestrian pool hands these out
// and takes them back when their object is deactivated.
#include "core/common/PoolObjectBase.h"

class NPCPedBase : public ZQ::Common::PoolObjectBase {};
