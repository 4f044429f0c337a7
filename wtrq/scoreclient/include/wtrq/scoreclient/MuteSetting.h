// Keeping the player's sound choice in wtrq.conf, beside whatever else the file holds.
#pragma once

#include <string>

#include "wtrq/scoreclient/ScoreSettings.h"

namespace wtrq {

// The file's text with its "mute" line set to the choice: the first such line is replaced and
// any later ones dropped, or the line is added at the end. Every other line, comments, blank
// lines and Windows line ends included, stays exactly as it was.
std::string withMuteLine(const std::string& text, bool mute);

// Writes the choice into the settings file (and its folder, when missing) through a temporary
// file renamed over it, so a failed write never leaves half a file. False, with the reason
// naming the file, when it cannot be written (a read-only folder, no HOME): the game goes on.
bool storeMuteSetting(const EnvironmentLookup& environment, bool mute, std::string& problem);

}  // namespace wtrq
