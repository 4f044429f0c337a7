// CQuestionDialog: a message-box look-alike drawn with SDL and SDL_ttf.
#include "CQuestionDialog.h"

#include <SDL_ttf.h>

namespace {
constexpr int buttonWidth = 96;
constexpr int buttonHeight = 28;
}  // namespace

CQuestionDialog::CQuestionDialog(SDL_Surface* screen, TTF_Font* font, const std::string& text)
    : screen(screen), font(font), text(text)
{
    // The buttons sit 14 pixels above the bottom edge: in AskYesNo's 380 x 130 window that gives y
    // = 130 - 28 - 14 = 88.
    const int y = static_cast<Sint16>(screen->h - buttonHeight - 14);
    const int gap = 12;
    // The two buttons and their gap are centred together: (380 - 2 * 96 - 12) / 2 = 88, so Yes
    // spans x 88 to 183 and No starts at 88 + 96 + 12 = 196.
    const int left = (screen->w - 2 * buttonWidth - gap) / 2;
    buttons[0] = {SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(y), buttonWidth, buttonHeight}, "Kyllä",
                  Answer::Yes};
    buttons[1] = {
        SDL_Rect{static_cast<Sint16>(left + buttonWidth + gap), static_cast<Sint16>(y), buttonWidth, buttonHeight},
        "Ei", Answer::No};
}

// Maps through the screen's own pixel format, so the colour comes out right at whatever depth
// SDL_SetVideoMode picked.
Uint32 CQuestionDialog::_Rgb(Uint8 r, Uint8 g, Uint8 b)
{
    return SDL_MapRGB(screen->format, r, g, b);
}

// When the text is centred in a box, x and y are ignored; if rendering fails, the text is simply
// left out.
void CQuestionDialog::_DrawText(const char* utf8, int x, int y, SDL_Color colour, bool centredIn, const SDL_Rect* box)
{
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8, colour);
    if (rendered == nullptr) {
        return;
    }
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    if (centredIn && box != nullptr) {
        at.x = static_cast<Sint16>(box->x + (box->w - rendered->w) / 2);
        at.y = static_cast<Sint16>(box->y + (box->h - rendered->h) / 2);
    }
    // The rendered text is freed right after the blit, so every Draw renders it afresh.
    SDL_BlitSurface(rendered, nullptr, screen, &at);
    SDL_FreeSurface(rendered);
}

void CQuestionDialog::_DrawIcon(int x, int y)
{
    // A blue disc with a question mark, like the platform's question icon.
    const int radius = 16;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Fills each pixel within radius 16 of the centre as a 1 x 1 rectangle.
            if (dx * dx + dy * dy <= radius * radius) {
                SDL_Rect dot{static_cast<Sint16>(x + dx), static_cast<Sint16>(y + dy), 1, 1};
                SDL_FillRect(screen, &dot, _Rgb(40, 90, 200));
            }
        }
    }
    SDL_Rect disc{static_cast<Sint16>(x - radius), static_cast<Sint16>(y - radius), 2 * radius, 2 * radius};
    _DrawText("?", 0, 0, SDL_Color{255, 255, 255, 0}, true, &disc);
}

void CQuestionDialog::_DrawButton(const SButton& button, bool focused)
{
    SDL_Rect border = button.box;
    SDL_FillRect(screen, &border, focused ? _Rgb(0, 90, 200) : _Rgb(120, 120, 120));
    // The border shows 2 pixels wide around the focused button and 1 pixel around the other: a
    // focused 96 x 28 button gets a 92 x 24 face starting 2 pixels in on each side.
    SDL_Rect face{static_cast<Sint16>(border.x + (focused ? 2 : 1)), static_cast<Sint16>(border.y + (focused ? 2 : 1)),
                  static_cast<Uint16>(border.w - (focused ? 4 : 2)), static_cast<Uint16>(border.h - (focused ? 4 : 2))};
    SDL_FillRect(screen, &face, _Rgb(225, 225, 225));
    _DrawText(button.label, 0, 0, SDL_Color{0, 0, 0, 0}, true, &button.box);
}

void CQuestionDialog::Draw()
{
    // Draw clears the whole surface, repaints and flips, so it can be called again at any time, on
    // expose or on a change of focus.
    SDL_FillRect(screen, nullptr, _Rgb(240, 240, 240));
    _DrawIcon(36, 40);
    _DrawText(text.c_str(), 66, 30, SDL_Color{0, 0, 0, 0});
    for (int i = 0; i < 2; ++i) {
        _DrawButton(buttons[i], i == focus);
    }
    SDL_Flip(screen);
}

std::optional<Answer> CQuestionDialog::Handle(const SDL_Event& event)
{
    switch (event.type) {
    // Closing the window counts as No.
    case SDL_QUIT: return Answer::No;
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_TAB:
        case SDLK_LEFT:
        case SDLK_RIGHT:
            // With two buttons, 1 - focus toggles between 0 and 1; Tab and both arrow keys toggle
            // alike.
            focus = 1 - focus;
            Draw();
            return std::nullopt;
        // Other keys are only remembered here, so that their release can answer.
        default: keysDown.insert(event.key.keysym.sym); return std::nullopt;
        }
    case SDL_KEYUP:
        // A key answers when it is released, and only after it was pressed while the
        // dialog was showing: a key still held from before the dialog opened answers nothing.
        if (keysDown.erase(event.key.keysym.sym) == 0) {
            return std::nullopt;
        }
        // clang-format off
        switch (event.key.keysym.sym) {
        case SDLK_k:
        // k and e match the first letters of the labels Kyllä and Ei; y and n answer the same way.
        case SDLK_y:      return Answer::Yes;
        case SDLK_e:
        case SDLK_n:
        case SDLK_ESCAPE: return Answer::No;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        // Enter and Space answer with the focused button.
        case SDLK_SPACE:  return buttons[focus].answer;
        default:          return std::nullopt;
        }
        // clang-format on
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT) {
            return std::nullopt;
        }
        for (int i = 0; i < 2; ++i) {
            const SDL_Rect& box = buttons[i].box;
            const bool inside = event.button.x >= box.x && event.button.x < box.x + box.w && event.button.y >= box.y &&
                                event.button.y < box.y + box.h;
            if (!inside) {
                continue;
            }
            // Like a real button: it answers when released over the button it was pressed on.
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // A press over a button moves the focus to it and redraws, but gives no answer
                // yet.
                pressedButton = i;
                focus = i;
                Draw();
            } else if (pressedButton == i) {
                return buttons[i].answer;
            }
        }
        // Any left release, over a button or not, forgets the press, so a release elsewhere
        // cancels it and a later release answers only after a new press.
        if (event.type == SDL_MOUSEBUTTONUP) {
            pressedButton = -1;
        }
        return std::nullopt;
    }
    // Other events answer nothing; AskYesNo itself redraws the dialog on expose.
    default: return std::nullopt;
    }
}
