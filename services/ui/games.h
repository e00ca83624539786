#pragma once
// The maker's other games, as the games panel lists them: one entry per game with its icon
// ("assets/" + icon + ".png"), title, Android package name and Apple store id, and the order in
// which each platform shows them (iOS lists the eight that exist there).

#include "services/app_wide.h"

#include <array>
#include <string_view>
#include <vector>

namespace services::ui {

struct GameEntry {
    std::string_view icon;
    std::string_view title;
    std::string_view androidPackageName;
    std::string_view appleId;
};

inline constexpr std::array<GameEntry, 12> games = {{
    {"game_sudoku", "Sudoku Sereno", "com.velmora.games.sudoku", "6739201101"},
    {"game_parole", "Parole Intrecciate", "com.velmora.games.parole", "6739201102"},
    {"game_scacchi", "Scacchi Zen", "com.velmora.games.scacchi", "6739201103"},
    {"game_briscola", "Briscola tra Amici", "com.velmora.games.briscola", "6739201104"},
    {"game_memoria", "Memoria dei Colori", "com.velmora.games.memoria", "6739201105"},
    {"game_solitario", "Solitario Riviera", "com.velmora.games.solitario", "6739201106"},
    {"game_bolle", "Bolle Pop", "com.velmora.games.bolle", "6739201107"},
    {"game_labirinto", "Labirinto Stellare", "com.velmora.games.labirinto", "6739201108"},
    {"game_blocchi", "Blocchi Cadenti", "com.velmora.games.blocchi", "6739201109"},
    {"game_mahjong", "Mahjong Giardino", "com.velmora.games.mahjong", "6739201110"},
    {"game_quiz", "Quiz delle Capitali", "com.velmora.games.quiz", "6739201111"},
    {"game_pesca", "Pesca Felice", "com.velmora.games.pesca", "6739201112"},
}};

// Entry numbers, 1-based, in the order shown.
inline constexpr std::array<int, 8> iosGameOrder = {1, 3, 10, 5, 2, 6, 11, 8};
inline constexpr std::array<int, 12> gameOrder = {1, 2, 3, 4, 10, 5, 6, 11, 7, 8, 9, 12};

// The entries the panel shows: the iOS ordering on iOS, the other one everywhere else.
std::vector<GameEntry> gamesFor(const services::AppWide& app);

}  // namespace services::ui
