// The original texts, as Shift JIS bytes; user glyphs are written as their 0xEB codes.
#include "texts/language_table.h"

namespace {

// "位"
const char* place_word(int) {
    // The counter is the same after every number, so the argument is left unnamed and unused; it
    // stays in the signature because GameTexts::place_word is a pointer to a function taking an
    // int, which the English table needs. The two bytes are one full-width character, two cells,
    // as wide as an English ending. The formats below put a space before it, so place 3 prints as
    // " 3 位" in 5 cells.
    return "\x88\xCA";
}

// The bytes are written as escapes because this file's own text is UTF-8, while these strings are
// Shift JIS. The second byte of a Shift JIS character can equal an ASCII letter or sign, as 0x5F
// in 点, but it is never below 0x40, so it cannot be taken for "%" or ESC when a format is read
// byte by byte. These widths are the measure for the other languages: 連鎖 and 11 spaces put the
// chain number 15 cells along, not counting the separator. In the line for a new score, "\x1b[m"
// ends the cyan before the carriage return, so later lines keep the normal colour.
const GameTexts GAME = {
    // Score label glyphs, separator, then "%8ld 点".
    .score_format = "\xEB\xCE\xEB\xCF\xEB\xD0\xEB\xBB    %8ld \x93\x5F",
    // "追加ﾎﾟｲﾝﾄ" separator "  %7ld 点"
    .points_format = "\x92\xC7\x89\xC1\xCE\xDF\xB2\xDD\xC4\xEB\xBB  %7ld \x93\x5F",
    // "連鎖" separator "           %3d 回"
    .chain_format = "\x98\x41\x8D\xBD\xEB\xBB           %3d \x89\xF1",
    // "消したブロック" separator "%4d 個"
    .blocks_format = "\x8F\xC1\x82\xB5\x82\xBD\x83\x75\x83\x8D\x83\x62\x83\x4E\xEB\xBB%4d \x8C\xC2",
    // "ボーナス " then the glyphs of 2000 and their unit.
    .bonus_notice =
        "\x1b[22;30H\x83\x7B\x81\x5B\x83\x69\x83\x58 \xEB\xB0\xEB\xAE\xEB\xAE\xEB\xAE"
        "\xEB\xB8\xEB\xB9\xEB\xBA",
    // "うわーー ストップキーが押された～～ 強制終了します"
    .stop_message =
        "\x82\xA4\x82\xED\x81\x5B\x81\x5B \x83\x58\x83\x67\x83\x62\x83\x76\x83\x4C"
        "\x81\x5B\x82\xAA\x89\x9F\x82\xB3\x82\xEA\x82\xBD\x81\x60\x81\x60 \x8B\xAD"
        "\x90\xA7\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7",
    // "\n\rスコアファイルを作成しました m(__)m"
    .score_file_created =
        "\n\r\x83\x58\x83\x52\x83\x41\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0"
        "\x8D\xEC\x90\xAC\x82\xB5\x82\xDC\x82\xB5\x82\xBD m(__)m",
    // "\n\n\n\r　　　　　　　　      　　        スコアだよ～ん\n\r\n\r"
    .score_table_heading =
        "\n\n\n\r\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
        "\x81\x40      \x81\x40\x81\x40        \x83\x58\x83\x52\x83\x41"
        "\x82\xBE\x82\xE6\x81\x60\x82\xF1\n\r\n\r",
    // The same, ending in LF CR LF.
    .score_list_heading =
        "\n\n\n\r\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40"
        "\x81\x40      \x81\x40\x81\x40        \x83\x58\x83\x52\x83\x41"
        "\x82\xBE\x82\xE6\x81\x60\x82\xF1\n\r\n",
    .score_table_line_format = "      %2d %s  %s\r",
    .score_table_new_line_format = "      \x1b[36m%2d %s  %s\x1b[m\r",
    .score_list_line_format = "     %2d %s %s\r",
    .place_word = place_word,
    // "\n\n\r（順位 名前 ｽｺｱ ﾚﾍﾞﾙ 最大連鎖数 消したﾌﾞﾛｯｸ 日 時間 パスワード の形式っす(^^;）"
    .score_column_note =
        "\n\n\r\x81\x69\x8F\x87\x88\xCA \x96\xBC\x91\x4F \xBD\xBA\xB1 \xDA\xCD"
        "\xDE\xD9 \x8D\xC5\x91\xE5\x98\x41\x8D\xBD\x90\x94 \x8F\xC1\x82\xB5"
        "\x82\xBD\xCC\xDE\xDB\xAF\xB8 \x93\xFA \x8E\x9E\x8A\xD4 \x83\x70\x83"
        "\x58\x83\x8F\x81\x5B\x83\x68 \x82\xCC\x8C\x60\x8E\xAE\x82\xC1\x82\xB7"
        "(^^;\x81\x6A",
    // "\r\nvorn: 遊んでくれてありがとう。またね！\r\n"
    .closing_banner =
        "\r\nvorn: \x97V\x82\xF1\x82\xC5\x82\xAD\x82\xEA\x82\xC4\x82\xA0\x82\xE8"
        "\x82\xAA\x82\xC6\x82\xA4\x81\x42\x82\xDC\x82\xBD\x82\xCB\x81\x49\r\n",
};

// These strings are UTF-8 and must not be mixed with the Shift JIS of GAME. The templates are
// filled by position, so the Japanese has to be worded around the order of the arguments: `clash`
// takes the key and then the action, and with X and 左へ it reads "Xは「左へ」に使われています". Numbers need to
// arrive as text too, since `volume` in the title has "%s" and not "%d". `paused` occurs twice:
// the overlay's is a template with a key name, while the title's is a bare word with the hint
// about resuming kept apart in `key_resumes` and `any_resumes`. In `panel_words` the first string
// repeats the panel's own label, and only the second explains it.
const WindowTexts WINDOW = {
    .paused = "一時停止中 — %sで再開",
    .focus_paused = "一時停止中 — クリックかキーで再開",
    .again = "%s: もう一度  ・  %s: 終了",
    .help_title = "vorn - キーと表示",
    .help_closes = "キーで閉じる",
    .in_game = "ゲームのキー",
    .in_window = "ウィンドウのキー",
    .panel = "右の表示",
    .digits = "数字キー 4 6 2 5 でも操作できます",
    .close_once = "ウィンドウを閉じると得点を残して終了、",
    .close_twice = "もう一度閉じるとすぐ終了します",
    .closing = "終了しています…",
    .press_key = "キーを押してください",
    .lock_wait = "別のvornが保存中です…",
    .panel_words = {{"Next", "次のブロック"},
                    {"Level", "6個ごとに速くなる"},
                    {"SCORE", "これまでの得点"},
                    {"追加ﾎﾟｲﾝﾄ", "最後の一手の得点"},
                    {"連鎖", "最後の一手の連鎖"},
                    {"消したブロック", "消したブロックの数"}},
    .actions =
        {
            .left = "左へ",
            .right = "右へ",
            .up = "並びを回す",
            .down = "下へ・着地",
            .space = "下へ・空白",
            .enter = "決定",
            .backspace = "一字消す",
            .escape = "ゲームのEscキー",
            .stop = "ストップ(終了)",
            .pause = "一時停止・再開",
            .screenshot = "画面を保存",
            .fullscreen = "全画面",
            .fast_forward = "再生の早送り",
            .help = "このヘルプ",
            .menu = "メニュー(一時停止)",
            .mute = "消音・解除",
            .louder = "音量を上げる",
            .quieter = "音量を下げる",
        },
    .menu =
        {
            .title = "vorn - メニュー",
            .options_title = "vorn - 設定",
            .keys_title = "vorn - キー設定",
            .main_hint = "↑↓: 選ぶ   Return: 決定   Escape: ゲームに戻る",
            .options_hint = "↑↓: 選ぶ   ←→かReturn: 変える   Escape: 戻る",
            .keys_hint = "Return: キーかボタンを足す   Delete: 初期のキー   Escape: 戻る",
            .capture = "「%s」のキーかパッドのボタンを押してください",
            .capture_hint = "Escape: 取り消し",
            .clash = "%sは「%s」に使われています(割り当てません)",
            .keyboard = "キーボード",
            .gamepad = "パッド",
            .next_start = "(次の起動から)",
            .next_game = "(次のゲームから)",
            .resume = "ゲームに戻る",
            .options = "設定",
            .keys = "キー設定",
            .help = "ヘルプ",
            .quit = "終了",
            .scale = "拡大率",
            .fullscreen = "全画面",
            .aspect = "縦横比",
            .volume = "音量",
            .mute = "消音",
            .language = "言語",
            .hall_send = "殿堂への送信",
            .value_auto = "自動",
            .value_on = "オン",
            .value_off = "オフ",
            .value_square = "正方形の画素",
            .value_fill = "画面いっぱい",
            .value_never = "しない",
            .value_ask = "毎回聞く",
            .value_always = "いつも",
        },
    .title =
        {
            .replay = "再生",
            .replay_fast = "再生・早送り",
            .paused = "一時停止中",
            .key_resumes = "(%sで再開)",
            .any_resumes = "(クリックかキーで再開)",
            .not_saved = "スコアは保存されませんでした",
            .screenshot = "画面を保存: %s",
            .no_screenshot = "画面を保存できません: %s",
            .sound_off = "消音",
            .volume = "音量 %s",
            .sound_next = "次のゲームから音が出ます",
            .keys_played = "キーの再生が終わりました",
        },
};

// UTF-8 again, since these words go to RetroArch's screen and menus and not to the game's own. In
// each pair of braces the label comes first and the help second, and the compiler cannot tell them
// apart. The values normal, slow, settable and fixed stay in Latin letters inside the Japanese
// help, the same words as in the English one, so a renamed value has to be changed in both files.
// The same holds for the two clock rates, 2.4576 and 1.9968 MHz, and for the two aspect ratios,
// which each language writes out in its own text.
const CoreTexts CORE = {
    .end_message = "Start/Return: もう一度  ・  Select/Esc: 終了",
    .buttons =
        {
            .left = "左へ",
            .right = "右へ",
            .cycle = "ブロックを入れ替える",
            .drop = "下へ・着地",
            .space = "スペース",
            .backspace = "後退",
            .start = "リターン（開始・決定）",
            .select = "終わった後: 終了",
        },
    .next_start = {"機種と言語", "次のスタート（リスタート）から"},
    .at_once = {"画面と音", "すぐに変わります"},
    .clock = {"クロック", "normal: 2.4576 MHz の機種。slow: 1.9968 MHz の機種"},
    .pitch = {"ビープ音の高さ", "settable: 音の高さを変えられる機種。fixed: 一つの高さだけの機種"},
    .language = {"言語", "ゲームの言語。auto は RetroArch の言語（日本語か英語）"},
    .aspect = {"縦横比", "16:10 は正方形の画素、4:3 は昔のモニター"},
    .volume = {"音量", "ビープ音の大きさ（パーセント）"},
    .language_auto = "自動",
};

// The numbered parts let the Japanese use its own word order: `hallPlaced` puts {2} before {1}, so
// 3, 1, "コース 7" and 500 give "殿堂で 3 位、コース 7 で 1 位、得点 500。". The two `hallRetry` texts set nothing
// between {0} and {1}, so {0} has to be a finished sentence: "送信が多すぎます。" and 30 give "送信が多すぎます。30
// 秒後にどうぞ。". That is why the texts under `refusals` end in a full stop of their own. Two of them,
// `wrong_content_type` and `bad_request`, read the same but are looked up by different names, so
// neither can stand for the other. Some refusals take a part too, as `name_taken` does with the
// name.
const std::vector<PageWord> PAGE = {
    {"play", "プレイ"},
    {"resume", "再開"},
    {"playHere", "ここでプレイ"},
    {"paused", "ポーズ"},
    {"notKept",
     "この回の得点をまだブラウザに保存できません。ページが預かって、保存を試し続けます。"},
    {"pausedHint", "ポーズ中 — タップするか {0} で再開"},
    {"aKey", "キー"},
    {"otherTab", "vorn は別のタブで開いています。"},
    {"otherTabNow", "vorn は別のタブで開かれました。"},
    {"ended", "ゲームが終わりました。リターンでもう一度"},
    {"replayEnded", "リプレイが終わりました。リターンでもう一度見る"},
    {"playAgain", "もう一度"},
    {"watchAgain", "もう一度見る"},
    {"pause", "ポーズ"},
    {"soundOn", "音あり"},
    {"soundOff", "音なし"},
    {"volume", "音量"},
    {"touch", "タッチ操作"},
    {"fullscreen", "全画面"},
    {"keys", "キー"},
    {"language", "言語"},
    {"menu", "メニュー"},
    {"close", "閉じる"},
    {"toolbar", "ゲームの操作"},
    {"typeName", "名前を入力"},
    {"screen", "vorn のゲーム画面: 落ちるブロック、得点、メッセージ"},
    {"cycle", "入替"},
    {"left", "左"},
    {"down", "下"},
    {"right", "右"},
    {"return", "リターン"},
    {"space", "スペース"},
    {"back", "消す"},
    {"stop", "STOP"},
    {"hold", "長押し"},
    {"stopHold", "STOP を長押しでゲーム終了"},
    {"turn", "横向きにすると画面が大きくなります"},
    {"directionPad", "方向パッド"},
    {"keyPad", "キー"},
    {"cardTitle", "遊び方"},
    {"cardMove",
     "数字のブロック三つの列が落ちてきます。◀ ▶ で動かし、⟳ で三つを入れ替え、▼ で落とします。"},
    {"cardClear",
     "横か縦に並んだ二つのブロックの数の和が 11 になると消えます（5 と 6、2 と 9 …）。縦に並んだ 1 "
     "と 1 も消えます。"},
    {"cardEnd", "ブロックが一番上まで積もるとゲーム終了です。"},
    {"cardPause",
     "ポーズ: ポーズのボタンか {0}。STOP は得点なしでゲームを終えます: STOP のボタンを長押しするか "
     "{1}。"},
    {"helpTitle", "キー"},
    {"action", "操作"},
    {"keyboard", "キー"},
    {"gamepad", "ゲームパッド"},
    {"helpTouch",
     "タッチ: 矢印でブロックを動かし入れ替えます。STOP "
     "は長押しで終了。名前の欄で電話のキーボードが出ます。"},
    {"actions.left", "左へ"},
    {"actions.right", "右へ"},
    {"actions.up", "ブロックの入れ替え"},
    {"actions.down", "下へ"},
    {"actions.space", "スペース"},
    {"actions.return", "リターン"},
    {"actions.backspace", "一字消す"},
    {"actions.escape", "エスケープ"},
    {"actions.stop", "STOP（ゲーム終了）"},
    {"actions.pause", "ポーズ"},
    {"actions.fullscreen", "全画面"},
    {"actions.mute", "音あり・なし"},
    {"actions.quieter", "音を小さく"},
    {"actions.louder", "音を大きく"},
    {"keyNames.ArrowLeft", "左矢印"},
    {"keyNames.ArrowRight", "右矢印"},
    {"keyNames.ArrowUp", "上矢印"},
    {"keyNames.ArrowDown", "下矢印"},
    {"keyNames. ", "スペースバー"},
    {"keyNames.Enter", "リターン"},
    {"keyNames.Escape", "Esc"},
    {"keyNames.Backspace", "バックスペース"},
    {"keyNames.Cancel", "Break"},
    {"keyNames.Pause", "Pause キー"},
    {"pad", "パッド"},
    {"padNames.dpleft", "左"},
    {"padNames.dpright", "右"},
    {"padNames.dpup", "上"},
    {"padNames.dpdown", "下"},
    {"padNames.a", "A"},
    {"padNames.b", "B"},
    {"padNames.x", "X"},
    {"padNames.y", "Y"},
    {"padNames.back", "Back"},
    {"padNames.start", "Start"},
    {"padNames.leftshoulder", "L"},
    {"padNames.rightshoulder", "R"},
    {"padNames.guide", "Home"},
    {"padNames.leftstick", "左スティック"},
    {"padNames.rightstick", "右スティック"},
    {"pageTitle", "vorn — 落ちものナンバーパズル"},
    {"noIndexedDb", "このブラウザーではスコアを保存できません(IndexedDB がありません)。"},
    {"storageUnavailable", "このブラウザーではスコアを保存できません({0})。"},
    {"storageRepaired", "保存したスコア表が壊れていたため、新しく作り直しました。"},
    {"cannotStart", "vorn を始められません: {0}"},
    {"stopped", "vorn が止まりました: {0}"},
    {"unserved",
     "vorn はファイルとしては開けません。ウェブサーバーから配信してください: このフォルダーで "
     "\"python3 -m http.server\" を実行し、http://localhost:8000/ を開きます。"},
    {"hallFast", "早送り"},
    {"hallSend", "殿堂に送る"},
    {"hallDaily", "今日の挑戦"},
    {"hallLink", "殿堂"},
    {"hallWatch", "見る"},
    {"hallWatching", "リプレイ {0} を再生中。"},
    {"hallNoDaily", "今日の挑戦は殿堂から届きますが、このページには殿堂がありません。"},
    {"hallDailyOf", "{0} の今日の挑戦(シード {1})。"},
    {"hallSending", "ゲームを殿堂に送っています…"},
    {"hallPlaced", "殿堂で {0} 位、{2} で {1} 位、得点 {3}。"},
    {"hallRefused", "送れません: {0}"},
    {"hallReplayName", "リプレイ \"{0}\" はありません: リプレイは番号で指定します"},
    {"hallReplayFetch", "リプレイ {0} を取得できませんでした: {1}"},
    {"hallNoAnswer", "殿堂から応答がありません。もう一度どうぞ。"},
    {"hallNameHeld", "名前 {0} はあなたのものです。"},
    {"hallRetrySeconds", "{0}{1} 秒後にどうぞ。"},
    {"hallRetryMinutes", "{0}{1} 分後にどうぞ。"},
    {"hallDailyRefused", "今日の挑戦はありません: {0}"},
    {"boards.seed", "コース {0}"},
    {"boards.daily", "{0} の今日の挑戦"},
    {"refusals.duplicate", "このゲームはもう殿堂にあります。"},
    {"refusals.name_taken", "名前 {0} は別の人のものです。"},
    {"refusals.rate_limited", "送信が多すぎます。"},
    {"refusals.over_cost_budget", "再生の持ち時間を使い切りました。"},
    {"refusals.busy", "殿堂は再生で混み合っています。少し後でどうぞ。"},
    {"refusals.unavailable", "殿堂は今応答できません。もう一度どうぞ。"},
    {"refusals.malformed", "殿堂は記録を読めませんでした。"},
    {"refusals.not_the_daily", "今日の挑戦ではないか、その日は終わりました。"},
    {"refusals.over_budget", "再生が殿堂の制限時間を超えました。"},
    {"refusals.not_ended", "ゲームが最後まで終わっていません。"},
    {"refusals.no_name", "得点が表に入らないか、名前がありません。"},
    {"refusals.unplayable", "殿堂はゲームを再生できませんでした。"},
    {"refusals.too_large", "記録が殿堂には大きすぎます。"},
    {"refusals.bad_name_key", "このブラウザの名前の鍵が正しくありません。"},
    {"refusals.foreign_origin", "殿堂のページからしか送れません。"},
    {"refusals.wrong_content_type", "殿堂は要求を読めませんでした。"},
    {"refusals.headers_too_large", "要求のヘッダーが大きすぎます。"},
    {"refusals.too_many_headers", "要求のヘッダーが多すぎます。"},
    {"refusals.bad_request", "殿堂は要求を読めませんでした。"},
    {"refusals.no_such_run", "この殿堂に記録 {0} はありません。"},
    {"refusals.not_found", "殿堂にそのページはありません。"},
    {"refusals.not_open", "その日の挑戦は開いていません。"},
    {"saveFailed", "得点を保存できませんでした: {0}"},
    {"sendTitle", "このゲームを殿堂に送りますか?"},
    {"sendAbout", "{0} の殿堂はゲームをもう一度遊んで得点を確かめ、名前とともに皆に見せます。"},
    {"sendName", "名前"},
    {"sendScore", "得点"},
    {"sendKeys", "キー数"},
    {"sendWhat",
     "送るもの: "
     "ゲームの記録(押したキーとその時刻、開始の日時)と、開始時のスコア表(前のゲームの名前と得点):"},
    {"sendYes", "送る"},
    {"sendNo", "送らない"},
};

}  // namespace

// The record joins two encodings: `game` points to Shift JIS bytes, while `name`, `window`, `core`
// and `page` are UTF-8, so code that takes text from it must know which member it reads.
// game_texts() picks this record when the system's country is 81, and ORIGINAL_LANGUAGE names it
// too. GAME, WINDOW, CORE and PAGE have the same names in the English file; the unnamed namespace
// keeps the two sets apart, and only this record is visible outside. Its references are valid from
// the start, but the vectors behind `window` and `page` are filled during start-up, so other
// static initialisers must not read them.
const LanguageRecord LANGUAGE_JA = {
    .language = Language::JA,
    .code = "ja",
    .name = "日本語",
    .dos_country = 81,
    .game = GAME,
    .window = WINDOW,
    .core = CORE,
    .page = PAGE,
};
