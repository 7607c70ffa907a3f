// What the popup menu and the toolbar hand to the launcher (the file
// functions, the finder, the configurations, Transdial), read where the
// launcher's window receives them; the reduced menu of a service dialog;
// and the events around a menu.
#include <cstring>

#include "scenario/core_popup_menu_fixture.h"

namespace vtl::test {
namespace {

// One request as the launcher's window received it.
struct Received {
    UINT message = 0;
    // Read by the test for VTLM_QDCUPDATE, where it carries the dialog's window.
    WPARAM wParam = 0;
    HWND owner = 0;
    // Filled for the finder and configuration requests; it stays null for a file function.
    LPVOID context = nullptr;
    DWORD flags = 0;
    WORD operation = 0;
    // The first name of a file function's list. The texts are copies, because the request is
    // destroyed before the test looks at them.
    std::string names;
    std::string application, dialog, profile;
};

// Points to the running fixture's vector, since a window procedure has no object to store into. It
// must be set for as long as receive_request is installed, which uses it without a check.
std::vector<Received>* received = nullptr;
// The launcher's own procedure, which gets every message that is not one of the four requests.
WNDPROC launcherProc = nullptr;

// Makes a null string comparable: the configuration table below expects "<null>" where a request
// names no application.
std::string text(LPCSTR s) { return s ? s : "<null>"; }

// Takes the requests the core posts to the launcher window and frees each
// as the launcher does after its tool ran.
LRESULT CALLBACK receive_request(HWND w, UINT m, WPARAM wParam, LPARAM lParam) {
    // A message is recorded after the switch. The default branch returns earlier, so ordinary
    // window traffic does not count as a request.
    Received r;
    r.message = m;
    r.wParam = wParam;
    switch (m) {
        case VTLM_FILEFUNC: {
            auto* q = reinterpret_cast<FILEFUNCREQUEST*>(lParam);
            r.owner = q->owner;
            r.flags = q->flags;
            r.operation = q->operation;
            // The first name has to be copied here, ahead of the destroy call that ends the life
            // of the request and its names.
            r.names = text(module_export<LPSTR(WINAPI*)(HANDLE)>("VTLLIBS", "MSTR_FIRST")(q->names));
            module_export<void(WINAPI*)(LPVOID)>("VTLLIB", "FILEFUNC_DESTROY")(q);
            break;
        }
        case VTLM_FILEFIND: {
            auto* q = reinterpret_cast<FILEFINDREQUEST*>(lParam);
            r.owner = q->owner;
            r.context = q->context;
            r.flags = q->flags;
            module_export<void(WINAPI*)(LPVOID)>("VTLLIB", "FILEFIND_DESTROY")(q);
            break;
        }
        case VTLM_CONFIG: {
            auto* q = reinterpret_cast<CONFIGREQUEST*>(lParam);
            r.owner = q->owner;
            r.context = q->context;
            r.flags = q->flags;
            r.application = text(q->application);
            r.dialog = text(q->dialog);
            r.profile = text(q->profile);
            module_export<void(WINAPI*)(LPVOID)>("VTLLIB", "CONFIG_DESTROY")(q);
            break;
        }
        // Nothing is freed for this message: all the test needs is in wParam.
        case VTLM_QDCUPDATE: break;
        default: return CallWindowProc(launcherProc, w, m, wParam, lParam);
    }
    received->push_back(r);
    return 0;
}

class CorePopupRequests : public CorePopupMenuTest {
protected:
    void SetUp() override {
        CorePopupMenuTest::SetUp();
        received = &received_;
        write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
        write_host_file("C:\\DOCS\\SUB\\KEEP.TXT", "keep");
    }
    // The base class goes first: messages may still reach the launcher's window while it winds
    // down, and they need the vector until then.
    void TearDown() override {
        CorePopupMenuTest::TearDown();
        received = nullptr;
    }
    // Runs in the launcher's task and needs the launcher started by start_with. The old procedure
    // is saved before the new one is installed, because the new one can be called at once and
    // passes messages on to it.
    void receive_in_launcher() {
        launcher_->run([&] {
            launcherProc = reinterpret_cast<WNDPROC>(GetWindowLong(launcher_->window(), GWL_WNDPROC));
            SetWindowLong(launcher_->window(), GWL_WNDPROC, reinterpret_cast<LPARAM>(&receive_request));
        });
    }
    // The one request received since the last call.
    Received take() {
        // Requests are posted, so they arrive once the message queues have been worked off.
        host::run_until_idle();
        EXPECT_EQ(received_.size(), 1u);
        // With nothing received, a default Received is returned: the count above has already
        // failed and the caller's comparisons fail in turn, without reading from an empty vector.
        // Clearing keeps a surplus request from spoiling the next call.
        Received r = received_.empty() ? Received{} : received_.back();
        received_.clear();
        return r;
    }
    void right_click_choose(UINT id) {
        right_click_dialog(dialog_);
        ASSERT_TRUE(choose_popup_id(id)) << id;
    }
    std::vector<Received> received_;
    HWND dialog_ = 0;
};

// Triggers one command after another in the same dialog and compares what arrived in between.
// take() expects exactly one request, so a command that sends two fails as well as one that sends
// none.
TEST_F(CorePopupRequests, FileFunctionsFinderAndConfigurationsReachTheLauncherAsBuilt) {
    start_with({"c:\\docs\\letter.txt"}, {"c:\\docs"});
    receive_in_launcher();
    DialogRun run;
    dialog_ = open_dialog(run);
    ASSERT_TRUE(dialog_ && context_);
    click_list_item(GetDlgItem(dialog_, 1120), 0);
    // Operation codes do not follow the order of the buttons: 402 sends 4 and 403 sends 3.
    struct {
        WORD button;
        WORD operation;
    } const fileFunctions[] = {{401, 2}, {402, 4}, {403, 3}};
    for (auto [button, operation] : fileFunctions) {
        SCOPED_TRACE(button);
        click_button(button);
        Received r = take();
        EXPECT_EQ(r.message, static_cast<UINT>(VTLM_FILEFUNC));
        EXPECT_EQ(r.owner, dialog_);
        EXPECT_EQ(r.flags, 1u);
        EXPECT_EQ(r.operation, operation);
        EXPECT_EQ(r.names, "c:\\docs\\letter.txt");
    }

    click_button(407);
    Received find = take();
    EXPECT_EQ(find.message, static_cast<UINT>(VTLM_FILEFIND));
    EXPECT_EQ(find.owner, dialog_);
    // The request carries the dialog's live context itself, so the pointers are compared.
    EXPECT_EQ(find.context, context_);
    EXPECT_EQ(find.flags, 1u);

    // The first three entries ask for the profile of this application and dialog. The last one,
    // 4053, asks for the default configuration and so names no application.
    struct {
        UINT id;
        DWORD flags;
        const char* application;
        const char* profile;
    } const configurations[] = {{4056, 0x18, "EDITOR", "Main"},
                                {4052, 0x30, "EDITOR", "Main"},
                                {4058, 0x15, "EDITOR", "Main"},
                                {4053, 0x12, "<null>", "Default Config"}};
    for (const auto& want : configurations) {
        SCOPED_TRACE(want.id);
        // One command goes through its toolbar button and the others through the menu, so both
        // routes are covered.
        if (want.id == 4056) click_button(4056);
        else right_click_choose(want.id);
        Received r = take();
        EXPECT_EQ(r.message, static_cast<UINT>(VTLM_CONFIG));
        EXPECT_EQ(r.owner, dialog_);
        EXPECT_EQ(r.context, context_);
        EXPECT_EQ(r.flags, want.flags);
        EXPECT_EQ(r.application, want.application);
        EXPECT_EQ(r.profile, want.profile);
        if (want.id != 4053) {
            EXPECT_EQ(r.dialog, "Open");
        }
    }
    // The configuration finds the dialog's directory in the profile.
    auto profile = read_record(kEditorProfile);
    ASSERT_TRUE(profile);
    const StoredSetting* directory = profile->find(128, 4);
    ASSERT_TRUE(directory);
    // The text starts after the first two bytes of the setting's data.
    EXPECT_EQ(std::string(directory->data.begin() + 2, directory->data.end()), "C:\\DOCS");

    right_click_choose(4055);
    Received transdial = take();
    EXPECT_EQ(transdial.message, static_cast<UINT>(VTLM_QDCUPDATE));
    EXPECT_EQ(static_cast<HWND>(transdial.wParam), dialog_);

    // Move and Copy of a directory tell the user and hand nothing on; the
    // message box disables the dialog and its toolbar while it shows.
    click_list_item(GetDlgItem(dialog_, 1121), 1);
    for (WORD button : {402, 403}) {
        SCOPED_TRACE(button);
        // Selected again in each pass, so that the second button too finds a directory focused,
        // whatever the message box did to the focus.
        click_list_item(GetDlgItem(dialog_, 1121), 1);
        click_button(button);
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text,
                  "This option only works for files. Select a file in the filename list, then select this option.");
        EXPECT_FALSE(IsWindowEnabled(dialog_));
        EXPECT_FALSE(IsWindowEnabled(context_->toolbarWindow));
        answer_message_box(IDOK);
        EXPECT_TRUE(IsWindowEnabled(dialog_));
        EXPECT_TRUE(IsWindowEnabled(context_->toolbarWindow));
        // Lets anything posted arrive first; without this an empty vector could merely mean that a
        // request was still on its way.
        host::run_until_idle();
        EXPECT_TRUE(received_.empty());
    }
    cancel(dialog_);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupRequests, AServiceDialogHasNoHistoryFindConfigurationOrDeleteAndLeavesNoMarkBehind) {
    start_with({"c:\\docs\\letter.txt"}, {"c:\\docs"});
    auto service = core<BOOL(WINAPI*)(LPVOID, WORD)>("VTL_GETOPENFILENAME");
    // A call whose dialog never comes up.
    OPENFILENAME broken{};
    // An all-zero structure fails the call before a dialog exists. It comes first, so a service
    // mark left behind by the failure would show in the dialogs that follow.
    launcher_->run([&] { EXPECT_FALSE(service(&broken, 1)); });

    DialogRun run;
    prepare(run);
    run.ofn.hwndOwner = launcher_->window();
    run.ofn.lpstrInitialDir = "C:\\DOCS";
    std::optional<BOOL> result;
    // Posted and not run: the call returns when its dialog closes, and the test must go on to
    // operate that dialog. result stays empty until then, which is checked after the cancel.
    launcher_->post([&] { result = service(&run.ofn, 1); });
    HWND dialog = dialog_of(*launcher_);
    ASSERT_TRUE(dialog);
    // A file is selected, and yet the menu below offers no file commands, so their absence comes
    // from the service dialog and not from a missing selection.
    click_list_item(GetDlgItem(dialog, 1120), 0);
    right_click_dialog(dialog);
    EXPECT_EQ(popup_texts(), (Texts{"Toolbar", "-", "Properties...", "-", "Help...", "About VTL..."}));
    press_key(VK_ESCAPE);
    cancel(dialog);
    ASSERT_TRUE(result.has_value());

    // The application's own dialog afterwards is a full one.
    DialogRun own;
    dialog_ = open_dialog(own);
    ASSERT_TRUE(dialog_);
    // open_dialog has set context_ to the application's dialog, so this reads the new context.
    EXPECT_EQ(context_->serviceDialog, 0);
    right_click_dialog(dialog_);
    EXPECT_EQ(popup_texts().front(), "Directories");
    press_key(VK_ESCAPE);
    cancel(dialog_);
    EXPECT_EQ(uninit(), 1);
}

// Events as a listener in the launcher's task hears them.
std::vector<std::pair<WORD, std::string>>* heard = nullptr;
// Turns each event into text at once, because a selection's parameter points to a string that need
// not outlive the call. Menu events become "1" on opening and "0" on closing. With heard null the
// events pass unrecorded.
WORD WINAPI hear(WORD id, LPARAM, LPARAM parameter) {
    if (!heard) return 1;
    std::string what;
    if (id == VTL_EVENT_SELECTION) what = parameter ? reinterpret_cast<LPCSTR>(parameter) : "<none>";
    else if (id == VTL_EVENT_MENU) what = std::to_string(parameter);
    heard->emplace_back(id, what);
    return 1;
}

TEST_F(CorePopupRequests, EveryMenuIsBracketedByEvent5AndEachHighlightedEntryTriggersEvent6) {
    start_with({"c:\\docs\\letter.txt", "c:\\docs\\sub\\keep.txt"}, {"c:\\docs"},
               {{kEditorProfile, RecordBuilder().flag(4001, 0).flag(104, 0).bytes()}});
    std::vector<std::pair<WORD, std::string>> events;
    heard = &events;
    auto listen = module_export<LPEVENTREG(WINAPI*)(HWND, WORD, EVENTPROC, DWORD, LPARAM)>("VTLLIBS",
                                                                                           "EVENT_REGISTEREX");
    launcher_->run([&] {
        for (WORD id : {VTL_EVENT_MENU, VTL_EVENT_SELECTION})
            ASSERT_TRUE(listen(launcher_->window(), id, hear, EVENT_WINDOWED, 0));
    });
    DialogRun run;
    dialog_ = open_dialog(run);
    ASSERT_TRUE(dialog_ && context_);
    // Opening the dialog may have raised selection events already; the exact comparison below must
    // start from nothing.
    events.clear();
    click_button(416);
    // Nothing is highlighted at first, so the first Down reaches letter.txt and the second
    // keep.txt.
    press_key(VK_DOWN);
    press_key(VK_DOWN);
    press_key(VK_ESCAPE);
    host::run_until_idle();
    using Heard = std::vector<std::pair<WORD, std::string>>;
    // The two selections lie between opening and closing, and Escape adds no selection event of
    // its own.
    EXPECT_EQ(events, (Heard{{5, "1"}, {6, "c:\\docs\\letter.txt"}, {6, "c:\\docs\\sub\\keep.txt"}, {5, "0"}}));
    EXPECT_STREQ(context_->menuItem, "c:\\docs\\sub\\keep.txt") << "a cancelled menu leaves the text";
    // Cleared while events still exists: the listener stays registered, and closing the dialog may
    // raise more events.
    heard = nullptr;
    cancel(dialog_);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CorePopupRequests, AHighlightedDirectoryTriggersEvent6WithItsOwnPath) {
    start_with({"c:\\docs\\sub\\keep.txt"}, {"c:\\docs"},
               {{kEditorProfile, RecordBuilder().flag(4001, 0).flag(104, 0).bytes()}});
    std::vector<std::pair<WORD, std::string>> events;
    heard = &events;
    auto listen = module_export<LPEVENTREG(WINAPI*)(HWND, WORD, EVENTPROC, DWORD, LPARAM)>("VTLLIBS",
                                                                                           "EVENT_REGISTEREX");
    launcher_->run([&] { ASSERT_TRUE(listen(launcher_->window(), VTL_EVENT_SELECTION, hear, EVENT_WINDOWED, 0)); });
    // Made before the dialog opens, so that its directory list already includes "art" ahead of
    // "sub".
    std::filesystem::create_directories(host("C:\\DOCS\\ART"));
    DialogRun run;
    dialog_ = open_dialog(run);
    ASSERT_TRUE(dialog_ && context_);
    HWND dirs = GetDlgItem(dialog_, 1121);
    // c:\, docs, art, sub: the highlight on "sub" names c:\docs\sub, not a
    // path through its sibling "art".
    ASSERT_EQ(SendMessage(dirs, LB_GETCOUNT, 0, 0), 4);
    events.clear();
    click_list_item(dirs, 3);
    host::run_until_idle();
    ASSERT_FALSE(events.empty());
    // A click may raise more than one event; the last one tells what ended up highlighted.
    EXPECT_EQ(events.back(), (std::pair<WORD, std::string>{6, "c:\\docs\\sub"}));
    heard = nullptr;
    cancel(dialog_);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
