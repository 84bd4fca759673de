#pragma once
// The kinds of city character that share the health component.
enum class NpcType { Civilian = 0, Police = 1, GangMember = 2 };
