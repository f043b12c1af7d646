#pragma once

// The way back from a battle and its dialogs: to the side-area hub after the Peak's bonus
// battle, otherwise to the dungeon hub with the last dungeon's row popped open.
void leaveBattle();

// The plain cloud copy of the settings, written and uploaded unless the player is a guest.
// Any failure is ignored: the dialogs look the same either way.
void uploadCloudCopyUnlessGuest();
