// The play loop and the screen's edge cases: ending a game, the countdown, what waits hide.
#include <functional>

#include "game/BuildMenu.h"
#include "support/GameFixture.h"
#include "support/SurfaceProbe.h"

namespace wtrq::test {
namespace {

using GameLoop = GameFixture;

// As 0xRRGGBB this is the build menu's fill, but the status text is drawn in the same dark red, so
// any count of it includes that text; the tests tell the menu from the text only by how large the
// count is.
constexpr Uint32 menuFill = 0x800000;

// Visits every pixel of the surface, 640 × 480 = 307200 for the play screen, and counts exact
// matches with the 0xRRGGBB value pixelAt returns.
int countPixels(SDL_Surface* surface, Uint32 rgb)
{
    int count = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) count += pixelAt(surface, x, y) == rgb ? 1 : 0;
    return count;
}

TEST_F(GameLoop, ClosingTheWindowReturnsToTheMenuWithoutAScore)
{
    pushQuit();
    // A false runPass ends the play loop. endRun's result tells going back to the main menu (true)
    // from leaving the program (false), as the named cases further down show.
    EXPECT_FALSE(game->runPass());
    EXPECT_TRUE(game->endRun());
    EXPECT_FALSE(board.shownScore.has_value());
}

TEST_F(GameLoop, EscapeLosesAPendingHireWithItsMoney)
{
    game->world.addBuilding(BuildingType::Office, 2, 2);
    chooseFromBuildMenu(7);
    ASSERT_NE(game->world.pendingHire, -1);
    pushKey(SDLK_ESCAPE);
    EXPECT_FALSE(game->runPass());
    EXPECT_TRUE(game->endRun());
    // The 200 taken when the hire was chosen is not given back, and no elf exists.
    EXPECT_EQ(game->world.money, startMoney - 200);
    EXPECT_TRUE(game->world.elves.empty());
    EXPECT_FALSE(board.shownScore.has_value());
}

TEST_F(GameLoop, InGameMenuEndsTheGame)
{
    struct Case {
        int itemY;
        bool expected;
    };
    // Row 48 holds the item that goes back to the main menu and row 72 the one that leaves the
    // program. beginRun restarts the game for each round, and the menu flag is reset by hand
    // afterwards.
    for (const Case c : {Case{48, true}, Case{72, false}}) {
        SCOPED_TRACE(c.itemY);
        game->beginRun();
        click(70, 14);
        ASSERT_TRUE(game->gameMenuOpen);
        click(100, c.itemY);
        EXPECT_FALSE(game->runPass());
        EXPECT_EQ(game->endRun(), c.expected);
        game->gameMenuOpen = false;
    }
    EXPECT_FALSE(board.shownScore.has_value());
}

TEST_F(GameLoop, MenuButtonTogglesTheMenuAndClosesEverythingElse)
{
    game->world.addBuilding(BuildingType::Office, 2, 2);
    clickTile(2, 2);
    ASSERT_EQ(game->world.infoBuilding, 0);
    chooseFromBuildMenu(1);
    ASSERT_TRUE(game->world.placing);
    // This is one pixel inside the MENU button's top left corner. The points that miss in the next
    // test put the button at x 7 to 138 and y 4 to 24, so the click at 138,24 below is its
    // opposite corner.
    click(7 + 1, 4 + 1);
    EXPECT_TRUE(game->gameMenuOpen);
    EXPECT_FALSE(game->world.placing);
    EXPECT_EQ(game->world.infoBuilding, -1);
    drawOnce();
    // The point lies on the top bar away from the button, so its colour shows which top bar
    // picture is drawn.
    EXPECT_EQ(pixelAt(frame, 300, 10), 0x405060u) << "the pressed top bar shows while the menu is open";
    click(138, 24);
    EXPECT_FALSE(game->gameMenuOpen);
}

TEST_F(GameLoop, RightClickWhilePlacingCancelsAndASecondClosesTheMenu)
{
    chooseFromBuildMenu(3);
    ASSERT_TRUE(game->world.placing);
    // The first right click only cancels the placement and leaves the build menu open; only a
    // second one closes it.
    click(300, 300, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(game->buildMenuOpen);
    EXPECT_FALSE(game->world.placing);
    click(300, 300, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(game->buildMenuOpen);
}

TEST_F(GameLoop, TopBarOutsideTheButtonDoesNothingEvenWhilePlacing)
{
    chooseFromBuildMenu(1);
    // Each of the first four points is one pixel outside an edge of the button, and y 31 is still
    // the top bar's lowest row.
    for (const MousePosition p : {MousePosition{6, 14}, {139, 14}, {70, 3}, {70, 25}, {300, 31}}) {
        click(p.x, p.y);
        EXPECT_FALSE(game->gameMenuOpen) << p.x << "," << p.y;
    }
    EXPECT_TRUE(game->world.placing);
    EXPECT_TRUE(game->world.buildings.empty());
    EXPECT_EQ(game->statusLine().currentText(), "");
}

TEST_F(GameLoop, WhileAnElfWaitsTheTopBarIsNoPartOfTheMap)
{
    // An office in the top row of the map, under the MENU button: a click on the bar must not
    // place the paid elf there, nor end the wait; a click on the office itself still does.
    game->world.addBuilding(BuildingType::Office, 2, 0);
    chooseFromBuildMenu(7);
    ASSERT_NE(game->world.pendingHire, -1);
    const int officeX = tileCentre(2, 0).x;
    // Rows 0 to 31 are the top bar, above the office, and y 32 is the first row below it.
    for (const int y : {0, 14, 31}) {
        click(officeX, y);
        EXPECT_NE(game->world.pendingHire, -1) << "y " << y;
        EXPECT_TRUE(game->world.elves.empty()) << "y " << y;
        EXPECT_EQ(game->statusLine().currentText(), "Select office to upkeep new elf...") << "y " << y;
    }
    EXPECT_FALSE(game->gameMenuOpen) << "the menu button is out of reach while the elf waits";
    click(officeX, 32);
    EXPECT_EQ(game->world.pendingHire, -1);
    EXPECT_EQ(game->world.elves.size(), 1u);
    EXPECT_EQ(game->statusLine().currentText(), "New elf hired!");
}

TEST_F(GameLoop, RightClickIsIgnoredWhileTheElvesPanelIsOpen)
{
    // A left click on this empty spot of the map is what opens the panel here.
    click(300, 300);
    ASSERT_TRUE(game->world.elvesPanelOpen);
    click(300, 300, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(game->buildMenuOpen);
}

TEST_F(GameLoop, AMarkerGetsNoInfoPanelButOpensTheElvesPanel)
{
    game->world.addBuilding(BuildingType::Iron, 4, 4);
    clickTile(4, 4);
    EXPECT_EQ(game->world.infoBuilding, -1);
    EXPECT_TRUE(game->world.elvesPanelOpen);
}

TEST_F(GameLoop, WhileAnElfWaitsNoMenuPanelOrPreviewIsDrawn)
{
    game->world.addBuilding(BuildingType::Office, 2, 2);
    chooseFromBuildMenu(7);
    ASSERT_TRUE(game->buildMenuOpen);
    drawOnce();
    // The 3000 and 30000 bounds separate the text's few dark red pixels from a whole menu's fill.
    EXPECT_LT(countPixels(frame, menuFill), 3000) << "only the status text's own dark red";
    clickTile(2, 2);
    drawOnce();
    EXPECT_GT(countPixels(frame, menuFill), 30000) << "the menu comes back once the elf is placed";
}

TEST_F(GameLoop, CountdownReadsFullTimeAndEndsWhenItWouldReadZero)
{
    // 1440 seconds is the 24:0 the countdown text shows. After 1439 one-second passes the counter
    // reads 1. The next second ends the game, and each unit of wood adds 2 to the score: 10 wood
    // gives startMoney + 20.
    EXPECT_EQ(game->secondsLeft, 1440);
    for (int second = 1; second < 1440; ++second) {
        clock.advance(1000);
        ASSERT_TRUE(game->runPass()) << second;
    }
    EXPECT_EQ(game->secondsLeft, 1);
    game->world.wood = 10;
    clock.advance(1000);
    EXPECT_FALSE(game->runPass());
    EXPECT_TRUE(game->endRun());
    EXPECT_EQ(board.shownScore, startMoney + 2 * 10);
}

TEST_F(GameLoop, ASecondIsNeverShorterThanOneThousandMilliseconds)
{
    // Worked numbers: at 1500 ms one second is counted, and the next is due 1000 ms after that
    // pass, so 2100 ms is still short and only 2500 ms counts the second one.
    clock.advance(1500);
    game->runPass();
    EXPECT_EQ(game->secondsLeft, 1439);
    clock.advance(600);
    game->runPass();
    EXPECT_EQ(game->secondsLeft, 1439) << "counted from the late step, not from when it was due";
    clock.advance(400);
    game->runPass();
    EXPECT_EQ(game->secondsLeft, 1438);
}

TEST_F(GameLoop, LeavingInTheFrameTheTimeRunsOutEndsWithoutAScore)
{
    struct Case {
        const char* how;
        std::function<void(GameFixture&)> leave;
        bool backToMenu;
    };
    const Case cases[] = {
        {"Escape", [](GameFixture&) { pushKey(SDLK_ESCAPE); }, true},
        {"window close", [](GameFixture&) { pushQuit(); }, true},
        {"Quit to main menu",
         [](GameFixture& t) {
             // The click opens the menu and the draw shows the item under the mouse; the queued
             // press then lands in the same pass as the countdown reaching zero.
             t.click(70, 14);
             t.input.position = {100, 48};
             t.drawOnce();
             pushButton(SDL_BUTTON_LEFT);
         },
         true},
        {"Exit to desktop",
         [](GameFixture& t) {
             t.click(70, 14);
             t.input.position = {100, 72};
             t.drawOnce();
             pushButton(SDL_BUTTON_LEFT);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        game->beginRun();
        game->gameMenuOpen = false;
        game->secondsLeft = 1;
        c.leave(*this);
        // This second would end the game, but the leaving queued above has to win: no game over
        // and no score.
        clock.advance(1000);
        EXPECT_FALSE(game->runPass());
        EXPECT_FALSE(game->gameOver);
        EXPECT_EQ(game->endRun(), c.backToMenu);
        EXPECT_FALSE(board.shownScore.has_value());
    }
}

TEST_F(GameLoop, APassSeesOneTimeFromItsClicksToItsLastDrawing)
{
    // The score server's bound on a game's score rests on this: the countdown and production
    // agree on the time, so a building works at most once in each second of the countdown.
    chooseFromBuildMenu(static_cast<int>(BuildingType::Woodworker));
    input.position = tileCentre(4, 4);
    drawOnce();
    clock.advance(1000);
    // The clock keeps creeping while the pass runs and is stopped again afterwards. The placement,
    // the production and the elves' tick must still all carry the pass's one secondTick.
    clock.creep(7);
    pushButton(SDL_BUTTON_LEFT);
    ASSERT_TRUE(game->runPass());
    clock.creep(0);
    ASSERT_EQ(game->world.buildings.size(), 1u);
    EXPECT_EQ(game->secondsLeft, 1439);
    EXPECT_EQ(game->world.buildings[0].lastProduction, game->secondTick);
    EXPECT_EQ(game->elvesTick, game->secondTick);
}

TEST_F(GameLoop, ClosingTheBoardWindowQuitsTheProgram)
{
    game->secondsLeft = 1;
    // With the score board told not to stay in the program, the run's end reports leaving it, not
    // going back to the menu.
    board.stayInProgram = false;
    clock.advance(1000);
    EXPECT_FALSE(game->runPass());
    EXPECT_FALSE(game->endRun());
}

TEST_F(GameLoop, MessagesExpireAfterTheirLifetimeOrStayUntilReplaced)
{
    game->setStatus("Building successfully bought!", 3000);
    // A 3000 ms message still shows at 2999 ms and is gone at 3000. Afterwards the lifetime reads
    // -1, the value that never expires, as the last message shows after 100000 ms.
    clock.advance(2999);
    drawOnce();
    EXPECT_EQ(game->statusLine().currentText(), "Building successfully bought!");
    clock.advance(1);
    drawOnce();
    EXPECT_EQ(game->statusLine().currentText(), "");
    EXPECT_EQ(game->statusLine().lifetime(), -1);
    game->setStatus("Select office to upkeep new elf...", -1);
    clock.advance(100000);
    drawOnce();
    EXPECT_EQ(game->statusLine().currentText(), "Select office to upkeep new elf...");
}

// The bounding box of the pixels of one colour in a band of rows.
struct Box {
    // The starting values are past a 640 × 480 screen's edges, so a colour that is not found
    // leaves right at -1, which is what the check for no text tests.
    int left = 640, right = -1, top = 480, bottom = -1;
};
// Both fromRow and toRow are included; every column of each row is scanned.
Box boxOf(SDL_Surface* surface, Uint32 rgb, int fromRow, int toRow)
{
    Box box;
    for (int y = fromRow; y <= toRow; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (pixelAt(surface, x, y) == rgb) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST_F(GameLoop, StatusTextIsDarkRedOutlinedAndCentred)
{
    game->setStatus("Invalid spot for building!", 3000);
    drawOnce();
    // Rows 60 to 100 are the band in which the status line is drawn.
    const Box red = boxOf(frame, 0x800000, 60, 100);
    const Box grey = boxOf(frame, 0xD9D9D9, 60, 100);
    ASSERT_GE(red.right, 0) << "no dark red text";
    EXPECT_NEAR((red.left + red.right) / 2.0, 320, 3);
    // The grey outline reaches 2 pixels past the red on the left, right and top; the bottom is not
    // checked.
    EXPECT_EQ(grey.left, red.left - 2);
    EXPECT_EQ(grey.right, red.right + 2);
    EXPECT_EQ(grey.top, red.top - 2);
}

TEST(TimeLeftText, MinutesAndSecondsWithoutLeadingZeros)
{
    const std::pair<int, const char*> cases[] = {
        {1440, "Time left: 24:0"}, {307, "Time left: 5:7"}, {60, "Time left: 1:0"}, {59, "Time left: 0:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(timeLeftText(seconds), text);
}

}  // namespace
}  // namespace wtrq::test
