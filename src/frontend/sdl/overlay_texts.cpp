#include "frontend/sdl/overlay_texts.h"

#include <map>

namespace {

const OverlayTexts ENGLISH = {
    "Paused — %s resumes",
    "Paused — a click or any key resumes",
    "%s: play again  ・  %s: quit",
    "vorn - keys and panel",
    "any key closes",
    "In the game",
    "In the window",
    "The panel",
    "The number keys 4 6 2 5 steer too.",
    "Closing the window is STOP;",
    "closing it again quits at once.",
    {{"Next", "the piece to come"},
     {"Level", "faster every 6 pieces"},
     {"SCORE", "points so far"},
     {"追加ﾎﾟｲﾝﾄ", "last piece's points"},
     {"連鎖", "last piece's chain"},
     {"消したブロック", "blocks cleared"}},
};

const OverlayTexts JAPANESE = {
    "一時停止中 — %sで再開",
    "一時停止中 — クリックかキーで再開",
    "%s: もう一度  ・  %s: 終了",
    "vorn - キーと表示",
    "キーで閉じる",
    "ゲームのキー",
    "ウィンドウのキー",
    "右の表示",
    "数字キー 4 6 2 5 でも操作できます",
    "ウィンドウを閉じるとストップ、",
    "もう一度閉じるとすぐ終了します",
    {{"Next", "次のブロック"},
     {"Level", "6個ごとに速くなる"},
     {"SCORE", "これまでの得点"},
     {"追加ﾎﾟｲﾝﾄ", "最後の一手の得点"},
     {"連鎖", "最後の一手の連鎖"},
     {"消したブロック", "消したブロックの数"}},
};

struct ActionWords {
    const char* english;
    const char* japanese;
};

const std::map<Action, ActionWords>& action_words_table() {
    static const std::map<Action, ActionWords> table = {
        {Action::LEFT, {"move left", "左へ"}},
        {Action::RIGHT, {"move right", "右へ"}},
        {Action::UP, {"turn the blocks", "並びを回す"}},
        {Action::DOWN, {"move down, land", "下へ・着地"}},
        {Action::SPACE, {"down; a space", "下へ・空白"}},
        {Action::RETURN, {"start, confirm", "決定"}},
        {Action::BACKSPACE, {"rub out", "一字消す"}},
        {Action::ESCAPE, {"the game's Escape", "ゲームのEscキー"}},
        {Action::STOP, {"STOP: end the run", "ストップ(終了)"}},
        {Action::PAUSE, {"pause, resume", "一時停止・再開"}},
        {Action::SCREENSHOT, {"screenshot (PNG)", "画面を保存"}},
        {Action::FULLSCREEN, {"full screen", "全画面"}},
        {Action::FAST_FORWARD, {"fast replay", "再生の早送り"}},
        {Action::HELP, {"this help", "このヘルプ"}},
        {Action::MENU, {"menu (pauses)", "メニュー(一時停止)"}},
        {Action::MUTE, {"sound off, on", "消音・解除"}},
        {Action::VOLUME_UP, {"louder", "音量を上げる"}},
        {Action::VOLUME_DOWN, {"quieter", "音量を下げる"}},
    };
    return table;
}

}  // namespace

std::string fill_in(const char* text, const std::vector<std::string>& names) {
    std::string out = text;
    size_t at = 0;
    for (const std::string& name : names) {
        at = out.find("%s", at);
        if (at == std::string::npos) break;
        out.replace(at, 2, name);
        at += name.size();
    }
    return out;
}

const OverlayTexts& overlay_texts(Language language) {
    return language == Language::JA ? JAPANESE : ENGLISH;
}

const char* action_words(Action action, Language language) {
    const ActionWords& words = action_words_table().at(action);
    return language == Language::JA ? words.japanese : words.english;
}
