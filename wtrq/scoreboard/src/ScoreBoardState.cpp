// The score board's keys in each phase.
#include "scoreboard/ScoreBoardState.h"

#include <cctype>

namespace wtrq {

// SDL_QUIT is checked before anything else, so a window close works in every phase and even while
// the server is being asked. It sets both flags: `leave` ends the loop, and `windowClosed` makes
// showScoreBoard return false.
BoardAction ScoreBoardState::handleEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        windowClosed = true;
        leave = true;
        return BoardAction::None;
    }
    if (event.type != SDL_KEYDOWN) {
        return BoardAction::None;
    }
    const SDLKey key = event.key.keysym.sym;
    // Escape is honoured before the `exchanging` check, so it leaves at once even while an answer
    // is awaited. It never sets `windowClosed`, so the caller is told to go back to the menu.
    if (key == SDLK_ESCAPE) {
        leave = true;
        return BoardAction::None;
    }
    // While an exchange is outstanding, every other key is swallowed. Only showResults clears
    // `exchanging`.
    if (exchanging) {
        return BoardAction::None;
    }
    switch (phase) {
    case BoardPhase::NameEntry:
        if (key == SDLK_RETURN) {
            phase = BoardPhase::AskUpload;
        } else {
            typeKey(event.key.keysym);
        }
        break;
    case BoardPhase::AskUpload:
        if (key == SDLK_UP || key == SDLK_DOWN) {
            // `uploadChoice` is 0 for YES and 1 for NO. Up and Down both flip it, so either key
            // moves from YES to NO.
            uploadChoice = 1 - uploadChoice;
        } else if (key == SDLK_RETURN && uploadChoice == 1) {
            leave = true;
        } else if (key == SDLK_RETURN) {
            // Setting `exchanging` here means a second Return cannot start a second exchange
            // before the first answers. The caller builds the ScoreExchange when it sees
            // StartExchange.
            exchanging = true;
            return BoardAction::StartExchange;
        }
        break;
    case BoardPhase::Results: break;
    }
    return BoardAction::None;
}

// Once the board is left, the events still queued are consumed here. Only a close is kept, so a
// quit queued behind Escape still ends the program.
void ScoreBoardState::handleEventAfterLeaving(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        windowClosed = true;
    }
}

void ScoreBoardState::typeKey(const SDL_keysym& keysym)
{
    const SDLKey key = keysym.sym;
    // The range checks rely on SDL's key codes for a–z and 0–9 being contiguous. The first
    // character of the key's name is the letter or digit itself. toupper leaves digits alone, so
    // Shift+1 still types '1'.
    const bool letterOrDigit = (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9);
    if (letterOrDigit && playerName.size() < maxNameLength) {
        char typed = SDL_GetKeyName(key)[0];
        if ((keysym.mod & KMOD_SHIFT) != 0) {
            typed = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
        }
        playerName += typed;
    } else if (key == SDLK_SPACE && playerName.size() < maxNameLength) {
        playerName += ' ';
    } else if (key == SDLK_BACKSPACE && !playerName.empty()) {
        playerName.pop_back();
    }
}

void ScoreBoardState::showResults(bool failed, std::vector<ScoreRow> fetched)
{
    exchanging = false;
    uploadFailed = failed;
    // A failed exchange discards whatever rows did arrive.
    rows = failed ? std::vector<ScoreRow>{} : std::move(fetched);
    phase = BoardPhase::Results;
}

}  // namespace wtrq
