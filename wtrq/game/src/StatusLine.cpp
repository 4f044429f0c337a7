// Setting, expiring and drawing the status message.
#include "game/StatusLine.h"

#include "game/PanelLook.h"
#include "jwe/Font.h"

namespace wtrq {

void StatusLine::set(const std::string& newText, std::int32_t lifetime)
{
    text = newText;
    duration = lifetime;
    setTick = clock.now();
}

void StatusLine::draw(SDL_Surface* target)
{
    if (text.empty()) {
        return;
    }
    if (duration != untilReplaced && hasElapsed(clock.now(), setTick, static_cast<Ticks>(duration))) {
        duration = untilReplaced;
        text.clear();
        return;
    }
    const int width = font.textWidth(text);
    const int x = 320 - width / 2;
    // Four light copies around the dark red one make its outline.
    drawGameText(target, x - 2, 64, text, textColour);
    drawGameText(target, x + 2, 64, text, textColour);
    drawGameText(target, x, 62, text, textColour);
    drawGameText(target, x, 66, text, textColour);
    drawGameText(target, x, 64, text, SDL_Color{128, 0, 0, 0});
}

}  // namespace wtrq
