// The machine's shell as people and installers use it: groups and items
// from PROGMAN.INI, items started by double click and Enter, the StartUp
// group, the "PROGMAN" DDE service and the end of the Windows session.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/shell_actions.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"
#include "platform/ddeml.h"
#include "platform/shell.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// An installer's DDE conversation from a task of its own: one execute per
// command, each answered with the server's status flags.
std::vector<DWORD> dde_execute(const std::vector<std::string>& commands) {
    std::vector<DWORD> statuses;
    // The task writes to statuses by reference, so it has to finish before this function returns;
    // run_until_idle below lets it run.
    host::start_task("C:\\SETUP\\SETUP.EXE", [&](HINSTANCE, HINSTANCE) {
        DWORD inst = 0;
        // Leaves statuses empty, which the overload for a single command turns into 0xDEAD.
        if (DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 1;
        HSZ name = DdeCreateStringHandle(inst, "PROGMAN", CP_WINANSI);
        // The service and the topic carry the same name, so one string handle serves for both.
        HCONV conv = DdeConnect(inst, name, name, nullptr);
        for (const auto& c : commands) {
            // A marker that is neither DDE_FACK (0x8000) nor DDE_FNOTPROCESSED (0). If the
            // transaction writes no status, the marker stays and matches neither expectation.
            DWORD status = 0xDEAD;
            // The length counts the terminating zero, so even the empty command sends one byte.
            // The timeout of 1000 milliseconds makes the call wait for the server's answer.
            DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(c.c_str())),
                                 static_cast<DWORD>(c.size() + 1), conv, 0, CF_TEXT, XTYP_EXECUTE, 1000, &status);
            statuses.push_back(status);
        }
        if (conv) DdeDisconnect(conv);
        DdeFreeStringHandle(inst, name);
        DdeUninitialize(inst);
        return 0;
    });
    host::run_until_idle();
    return statuses;
}

// Sends one execute in a conversation of its own. The string may hold several bracketed commands,
// which share a single status.
DWORD dde_execute(const std::string& command) {
    auto s = dde_execute(std::vector<std::string>{command});
    return s.empty() ? 0xDEAD : s.front();
}

// Runs the real shell program on a test machine. A test writes PROGMAN.INI if it needs one, boots,
// and then calls start_shell, which sets the frame_ that the group lookups start from. What the
// shell shows is read from its windows, and what it keeps is read back through ini().
class ProgramManager : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "PROGMAN.EXE", "C:\\WINDOWS");
        // HELLO.EXE opens a window of class HelloClass titled with its arguments, so the tests can
        // tell from FindWindow what was started and with which command line.
        install_module(c_drive(), "HELLO.EXE", "C:\\APPS");
    }
    void write_progman_ini(const std::string& text) {
        // The stream does not create directories, so WINDOWS has to exist first. The temporary
        // stream closes at the end of its statement, which leaves the file complete before the
        // shell reads it.
        fs::create_directories(host_path("WINDOWS"));
        std::ofstream(host_path("WINDOWS/PROGMAN.INI")) << text;
    }
    void start_shell() {
        // WinExec reports a failure as a small number, so only a larger one means that the program
        // started.
        ASSERT_GT(WinExec("C:\\WINDOWS\\PROGMAN.EXE", SW_SHOWNORMAL), 32u);
        host::run_until_idle();
        frame_ = FindWindow("Progman", "Program Manager");
        ASSERT_TRUE(frame_);
    }
    // Looks through the frame's direct children for an exact title, case included. It returns 0
    // when there is none, which the tests also use to show that a group is gone.
    HWND group(const std::string& name) const {
        for (HWND h = GetWindow(frame_, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (window_text(h) == name) return h;
        return 0;
    }
    std::vector<std::string> group_titles() const {
        std::vector<std::string> out;
        for (HWND h = GetWindow(frame_, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(window_text(h));
        // GetWindow walks the windows from front to back, an order that changes with activation;
        // sorting makes the result comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // A group window holds its items in a list box whose control id is 1.
    HWND items_of(const std::string& name) const { return find_child_by_id(group(name), 1); }
    std::string ini(const std::string& section, const std::string& key) const {
        char buffer[256] = "";
        // The default is empty, so a missing key and an empty value look the same to the tests.
        // The bare file name refers to the Windows directory.
        GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer, sizeof buffer, "PROGMAN.INI");
        return buffer;
    }
    HWND frame_ = 0;
};

// Order names the numbers of the GroupN sections, and ItemN goes with CommandN. The second command
// has its program in quotes, and the third climbs above the root of the drive.
const char* kHelloGroups =
    "[Groups]\r\nOrder=1 2\r\n"
    "[Group1]\r\nName=Main\r\n"
    "Item1=First\r\nCommand1=C:\\APPS\\HELLO.EXE first\r\n"
    "Item2=Second\r\nCommand2=\"C:\\APPS\\HELLO.EXE\" second\r\n"
    "Item3=Escaping\r\nCommand3=C:\\..\\..\\HOST.EXE\r\n"
    "[Group2]\r\nName=Games\r\n";

TEST_F(ProgramManager, ShowsTheGroupsOfItsFileAndStartsItemsByDoubleClickAndEnter) {
    write_progman_ini(kHelloGroups);
    boot();
    start_shell();
    EXPECT_EQ(group_titles(), (std::vector<std::string>{"Games", "Main"}));
    HWND list = items_of("Main");
    ASSERT_TRUE(list);
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"First", "Second"}))
        << "an item whose program would leave the drive is left out";

    double_click_list_item(list, 0);
    EXPECT_TRUE(FindWindow("HelloClass", "first"));
    // A single click only selects the item; Enter then starts it.
    click_list_item(list, 1);
    press_key(VK_RETURN);
    EXPECT_TRUE(FindWindow("HelloClass", "second"));
    // The first entry is the shell's own start from start_shell. The quotes around the program in
    // Command2 are gone by the time it is started.
    EXPECT_EQ(exec_commands(), (std::vector<std::string>{"C:\\WINDOWS\\PROGMAN.EXE", "C:\\APPS\\HELLO.EXE first",
                                                         "C:\\APPS\\HELLO.EXE second"}));
}

TEST_F(ProgramManager, AnItemThatCannotStartSaysSoAndDelDeletesAnItemAfterAsking) {
    write_progman_ini("[Groups]\r\nOrder=1\r\n[Group1]\r\nName=Main\r\nItem1=Gone\r\nCommand1=C:\\APPS\\GONE.EXE\r\n"
                      "Item2=Hello\r\nCommand2=C:\\APPS\\HELLO.EXE\r\n");
    boot();
    start_shell();
    HWND list = items_of("Main");
    // The item is shown although its program does not exist; the failure only comes up when it is
    // started.
    double_click_list_item(list, 0);
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Program Manager");
    EXPECT_NE(box->text.find("Cannot find file 'C:\\APPS\\GONE.EXE'"), std::string::npos) << box->text;
    answer_message_box(IDOK);

    click_list_item(list, 0);
    press_key(VK_DELETE);
    box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Are you sure you want to delete the item 'Gone'?");
    answer_message_box("No");
    EXPECT_EQ(list_items(list).size(), 2u);
    // The item is still selected after "No", so Delete asks about it again without another click.
    press_key(VK_DELETE);
    answer_message_box("Yes");
    EXPECT_EQ(list_items(list), (std::vector<std::string>{"Hello"}));
    // The items left are numbered anew: Hello moves from Item2 to Item1, and the old Item2 is
    // cleared, so the file has no gap.
    EXPECT_EQ(ini("Group1", "Item1"), "Hello");
    EXPECT_EQ(ini("Group1", "Item2"), "");
}

TEST_F(ProgramManager, ADocumentItemStartsTheProgramAssociatedWithIt) {
    fs::create_directories(host_path("DOCS"));
    std::ofstream(host_path("DOCS/README.TXT")) << "hello";
    write_progman_ini("[Groups]\r\nOrder=1\r\n[Group1]\r\nName=Main\r\n"
                      "Item1=Read me\r\nCommand1=C:\\DOCS\\README.TXT\r\n");
    boot();
    // The association has to be there before the item is started: the command names a document,
    // and HELLO.EXE gets its path as the argument, hence the window title below.
    set_association("txt", "C:\\APPS\\HELLO.EXE");
    start_shell();
    double_click_list_item(items_of("Main"), 0);
    EXPECT_TRUE(FindWindow("HelloClass", "C:\\DOCS\\README.TXT"));
}

TEST_F(ProgramManager, AnInstallerInAnotherTaskCreatesAGroupWithAnItem) {
    boot();
    start_shell();
    // Four commands in one execute. AddItem takes the command line, name, icon file, icon number,
    // x, y and directory in that order, so the four empty places of the first item lead to C:\VTL
    // as the seventh. Blanks around plain arguments are dropped, while quotes keep commas and
    // parentheses inside one argument.
    EXPECT_EQ(dde_execute("[CreateGroup(Vantrel)][AddItem( C:\\VTL\\VTL.EXE, Vantrel, , , , , C:\\VTL )]"
                          "[AddItem(\"C:\\APPS\\HELLO.EXE a, b\", \"Hello (a, b)\", C:\\APPS\\HELLO.EXE, 0)]"
                          "[ShowGroup(Vantrel, 1)]"),
              static_cast<DWORD>(DDE_FACK));
    EXPECT_EQ(list_items(items_of("Vantrel")), (std::vector<std::string>{"Vantrel", "Hello (a, b)"}));
    EXPECT_EQ(ini("Groups", "Order"), "1");
    EXPECT_EQ(ini("Group1", "Name"), "Vantrel");
    EXPECT_EQ(ini("Group1", "Command1"), "C:\\VTL\\VTL.EXE");
    EXPECT_EQ(ini("Group1", "Directory1"), "C:\\VTL");
    EXPECT_EQ(ini("Group1", "Command2"), "C:\\APPS\\HELLO.EXE a, b");
    // The icon file and its number are stored as one value, joined by a comma.
    EXPECT_EQ(ini("Group1", "Icon2"), "C:\\APPS\\HELLO.EXE,0");

    // The installer's update: the item replaced in its place, another one deleted.
    EXPECT_EQ(dde_execute("[ShowGroup(Vantrel,1)][ReplaceItem(Vantrel)][AddItem(C:\\VTL\\VTL2.EXE,Vantrel)]"
                          "[DeleteItem(Hello (a, b))]"),
              static_cast<DWORD>(DDE_FNOTPROCESSED))
        << "an unquoted name with parentheses is malformed";
    // The same commands with the name quoted. ReplaceItem makes room for the AddItem after it, so
    // the new Vantrel stands as item 1, and DeleteItem then removes the other one.
    EXPECT_EQ(dde_execute("[ShowGroup(Vantrel,1)][ReplaceItem(Vantrel)][AddItem(C:\\VTL\\VTL2.EXE,Vantrel)]"
                          "[DeleteItem(\"Hello (a, b)\")]"),
              static_cast<DWORD>(DDE_FACK));
    EXPECT_EQ(list_items(items_of("Vantrel")), (std::vector<std::string>{"Vantrel"}));
    EXPECT_EQ(ini("Group1", "Command1"), "C:\\VTL\\VTL2.EXE");

    // Group names match without regard to case here, and deleting the group empties its section in
    // the file as well.
    EXPECT_EQ(dde_execute("[DeleteGroup(vantrel)]"), static_cast<DWORD>(DDE_FACK));
    EXPECT_FALSE(group("Vantrel"));
    EXPECT_EQ(ini("Group1", "Name"), "");
}

TEST_F(ProgramManager, ReloadReadsTheFileAgainAndARequestListsTheGroups) {
    write_progman_ini("[Groups]\r\nOrder=1\r\n[Group1]\r\nName=Main\r\n");
    boot();
    start_shell();
    // Changes the file while the shell is running. The new item and group are not expected on the
    // screen until a Reload command asks for them.
    WritePrivateProfileString("Group1", "Item1", "Hello", "PROGMAN.INI");
    WritePrivateProfileString("Group1", "Command1", "C:\\APPS\\HELLO.EXE", "PROGMAN.INI");
    WritePrivateProfileString("Group2", "Name", "Games", "PROGMAN.INI");
    WritePrivateProfileString("Groups", "Order", "1 2", "PROGMAN.INI");
    // Reload with a name reads only that group, so Games, though already in Order, appears only
    // after the plain Reload below.
    EXPECT_EQ(dde_execute("[Reload(Main)]"), static_cast<DWORD>(DDE_FACK));
    EXPECT_EQ(list_items(items_of("Main")), (std::vector<std::string>{"Hello"}));
    EXPECT_EQ(group_titles(), (std::vector<std::string>{"Main"})) << "one group reloads alone";
    EXPECT_EQ(dde_execute("[Reload]"), static_cast<DWORD>(DDE_FACK));
    EXPECT_EQ(group_titles(), (std::vector<std::string>{"Games", "Main"}));

    std::string groups;
    // Asks as a client would: a request for the item "Groups" in the same service and topic that
    // take the execute commands.
    host::start_task("C:\\SETUP\\ASK.EXE", [&](HINSTANCE, HINSTANCE) {
        DWORD inst = 0;
        DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0);
        HSZ name = DdeCreateStringHandle(inst, "PROGMAN", CP_WINANSI);
        HSZ item = DdeCreateStringHandle(inst, "Groups", CP_WINANSI);
        HCONV conv = DdeConnect(inst, name, name, nullptr);
        HDDEDATA data = DdeClientTransaction(nullptr, 0, conv, item, CF_TEXT, XTYP_REQUEST, 1000, nullptr);
        char text[64] = "";
        // Reads at most 63 bytes into a zeroed buffer of 64, so the text stays terminated whatever
        // the server sends.
        if (data) DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
        groups = text;
        DdeFreeDataHandle(data);
        DdeDisconnect(conv);
        DdeUninitialize(inst);
        return 0;
    });
    host::run_until_idle();
    // The answer follows Order in the file, each name ended by a line break, unlike
    // group_titles(), which sorts.
    EXPECT_EQ(groups, "Main\r\nGames\r\n");
}

TEST_F(ProgramManager, TheMenusMakeGroupsAndItemsAndRunPrograms) {
    boot();
    start_shell();
    // Finds a dialog by its title, sets the given controls by id and presses OK. Controls left out
    // keep what they show, which the later calls rely on. 1101 is the group's name, 1201 to 1203
    // are an item's title, command line and directory, and 1301 is the command to run.
    auto fill = [](const char* title, std::initializer_list<std::pair<int, const char*>> fields) {
        HWND dialog = FindWindow(nullptr, title);
        ASSERT_TRUE(dialog) << title;
        for (auto& [id, text] : fields) SetDlgItemText(dialog, id, text);
        click(GetDlgItem(dialog, IDOK));
    };
    // With no group yet, the dialog proposes a group, so pressing OK without a change leads to the
    // group's properties.
    ASSERT_TRUE(choose_menu_item(frame_, "File>New..."));
    fill("New Program Object", {});  // a group, when there is none
    fill("Program Group Properties", {{1101, "Tools"}});
    ASSERT_TRUE(group("Tools"));

    ASSERT_TRUE(choose_menu_item(frame_, "File>New..."));
    HWND kind = FindWindow(nullptr, "New Program Object");
    EXPECT_EQ(check_state(GetDlgItem(kind, 1002)), 1) << "an item, once there is a group";
    click(GetDlgItem(kind, IDOK));
    // The refused command leaves the dialog open, so the next fill finds it under the same title
    // and corrects only the command and the directory.
    fill("Program Item Properties", {{1201, ""}, {1202, "C:\\..\\EVIL.EXE"}});
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find("is not a valid command line"), std::string::npos) << box->text;
    answer_message_box(IDOK);
    fill("Program Item Properties", {{1202, "C:\\APPS\\HELLO.EXE from-menu"}, {1203, "C:\\APPS"}});
    // The title was left empty, so the item takes the program's file name without path and
    // extension: C:\APPS\HELLO.EXE gives HELLO.
    EXPECT_EQ(list_items(items_of("Tools")), (std::vector<std::string>{"HELLO"})) << "named after its program";
    EXPECT_EQ(ini("Group1", "Directory1"), "C:\\APPS");

    click_list_item(items_of("Tools"), 0);
    ASSERT_TRUE(choose_menu_item(frame_, "File>Properties..."));
    // Only the title changes. The command line stays, as the window "from-menu" shows once the
    // item is opened.
    fill("Program Item Properties", {{1201, "Hello there"}});
    EXPECT_EQ(list_items(items_of("Tools")), (std::vector<std::string>{"Hello there"}));
    ASSERT_TRUE(choose_menu_item(frame_, "File>Open"));
    EXPECT_TRUE(FindWindow("HelloClass", "from-menu"));

    SetActiveWindow(frame_);  // back to Program Manager, in front of the program
    ASSERT_TRUE(choose_menu_item(frame_, "File>Run..."));
    fill("Run", {{1301, "C:\\APPS\\HELLO.EXE by-run"}});
    EXPECT_TRUE(FindWindow("HelloClass", "by-run"));
}

TEST_F(ProgramManager, MalformedOrUnfitCommandsAreRefusedAndChangeNothing) {
    boot();
    start_shell();
    // Each of these fails in its syntax, its argument count or for want of a group. The string
    // with the control character is split in two because \x01B would be read as a single hex
    // escape.
    const char* refused[] = {
        "CreateGroup(A)",                        // no brackets
        "[CreateGroup(A)",                       // not closed
        "[CreateGroup(A)]junk",                  // text after a command
        "[CreateGroup(\"A)]",                    // a quote not closed
        "[CreateGroup(A\"B\")]",                 // a quote inside a plain argument
        "[CreateGroup(\"A\" B)]",                // text after a quoted argument
        "[Create Group(A)]",                     // a blank in the name
        "[CreateGroup(A,B,C)]",                  // too many arguments
        "[CreateGroup()]",                       // too few
        "[CreateGroup(A\x01" "B)]",              // a control character
        "[CreateGroup(AAAAAAAAAABBBBBBBBBBCCCCCCCCCCDDDDDDDDDDE)]",  // a name of 41 characters
        "[FormatDisk(C)]",                       // no such command
        "[]", "", "  \r\n ",
        "[AddItem(C:\\APPS\\HELLO.EXE)]",        // no current group
        "[ShowGroup(Main, 1)]",                  // no such group
        "[DeleteGroup(Main)]",
        "[CreateGroup(A)][Bad",                  // the whole execute is parsed first
    };
    for (const char* c : refused) EXPECT_EQ(dde_execute(c), static_cast<DWORD>(DDE_FNOTPROCESSED)) << c;
    // Not even the last string made a group, although its first command is well formed: nothing
    // runs until the whole execute has been parsed.
    EXPECT_TRUE(group_titles().empty());

    // The next commands are well formed and refused for their values, so they need a group that
    // exists; without one, AddItem would be refused for that reason instead.
    ASSERT_EQ(dde_execute("[CreateGroup(Tools)]"), static_cast<DWORD>(DDE_FACK));
    const char* unfit[] = {
        "[AddItem(C:\\..\\..\\ETC\\PASSWD)]",    // above the root
        "[AddItem(/bin/sh -c reboot)]",          // a host path
        "[AddItem(Z:\\X.EXE)]",                  // a drive the machine does not have
        "[AddItem(C:\\LONGFILENAME.EXE)]",       // not a DOS name
        "[AddItem(C:\\APPS\\HELLO.EXE, Hello, C:\\..\\..\\ICON.ICO)]",
        "[AddItem(C:\\APPS\\HELLO.EXE, Hello, , , 10)]",  // x without y
        "[AddItem(C:\\APPS\\HELLO.EXE, Hello, , -1)]",
        "[AddItem(C:\\APPS\\HELLO.EXE, Hello, , , , , \\\\HOST\\SHARE)]",
        "[ShowGroup(Tools, 9)]",
        "[ShowGroup(Tools, one)]",
        "[DeleteItem(Nothing)]",
        "[ExitProgman(2)]",
    };
    for (const char* c : unfit) EXPECT_EQ(dde_execute(c), static_cast<DWORD>(DDE_FNOTPROCESSED)) << c;
    // A refused AddItem must leave no item behind, not even one without its icon or directory.
    EXPECT_TRUE(list_items(items_of("Tools")).empty());

    // Both commands run in one execute, so the item goes into the group just created and not into
    // Tools. It has no name argument and is called after its program.
    EXPECT_EQ(dde_execute(" [ createGroup ( \"Old, (DOS) tools\" ) ] \r\n [ADDITEM(C:\\APPS\\HELLO.EXE)]"),
              static_cast<DWORD>(DDE_FACK))
        << "blanks, line breaks between commands, any case, quoted commas and parentheses";
    EXPECT_EQ(list_items(items_of("Old, (DOS) tools")), (std::vector<std::string>{"HELLO"}));
}

TEST_F(ProgramManager, NamesNeverBecomePaths) {
    boot();
    start_shell();
    // The quoted argument is closed after its two blanks, and the quote that follows is text after
    // a quoted argument. The first two commands are correct but do not run either.
    EXPECT_EQ(dde_execute("[CreateGroup(..\\..\\EVIL)][AddItem(C:\\APPS\\HELLO.EXE,..\\PWNED.EXE)]"
                          "[CreateGroup(\"  \"\" [x]\")]"),
              static_cast<DWORD>(DDE_FNOTPROCESSED))
        << "the second group's quote ends its argument early";
    EXPECT_EQ(dde_execute("[CreateGroup(..\\..\\EVIL)][AddItem(C:\\APPS\\HELLO.EXE,..\\PWNED.EXE)]"
                          "[CreateGroup(\"[Settings]\")][CreateGroup(\"'quoted'\")]"),
              static_cast<DWORD>(DDE_FACK));
    std::vector<std::string> files;
    for (auto& e : fs::recursive_directory_iterator(c_drive()))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), c_drive()).string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"APPS/HELLO.EXE", "WINDOWS/PROGMAN.EXE", "WINDOWS/PROGMAN.INI",
                                               "WINDOWS/WIN.INI"}));
    // Groups are numbered as they were created: ..\..\EVIL is 1, [Settings] is 2 and 'quoted' is
    // 3. The bracketed name has to stay a value and not open a section of its own.
    EXPECT_EQ(ini("Group2", "Name"), "[Settings]");
    // GetPrivateProfileString strips a pair of quotes around a value, so the name has to be stored
    // in a form that survives this.
    EXPECT_EQ(ini("Group3", "Name"), "'quoted'") << "a name in quotes reads back with its quotes";
    EXPECT_EQ(ini("Settings", "StartUp"), "");
    // The names come back as they were at the next start.
    shut_down();
    // The second boot uses the same drive, so the shell has only PROGMAN.INI to take the names
    // from.
    boot();
    start_shell();
    EXPECT_EQ(group_titles(), (std::vector<std::string>{"'quoted'", "..\\..\\EVIL", "[Settings]"}));
    EXPECT_EQ(list_items(items_of("..\\..\\EVIL")), (std::vector<std::string>{"..\\PWNED.EXE"}));
}

TEST_F(ProgramManager, TheStartUpGroupStartsItsItemsAtTheNextBoot) {
    boot();
    start_shell();
    ASSERT_EQ(dde_execute("[CreateGroup(StartUp)][AddItem(C:\\APPS\\HELLO.EXE started-up, Hello)]"),
              static_cast<DWORD>(DDE_FACK));
    // A null title matches windows of the class whatever their title, so this covers a start with
    // other arguments too.
    EXPECT_FALSE(FindWindow("HelloClass", nullptr)) << "adding an item does not start it";
    shut_down();

    // The items of StartUp run when the shell starts in a new session, so the machine is shut down
    // and booted again in between.
    boot();
    start_shell();
    EXPECT_TRUE(FindWindow("HelloClass", "started-up"));
    EXPECT_EQ(list_items(items_of("StartUp")), (std::vector<std::string>{"Hello"}));
}

TEST_F(ProgramManager, ExitWindowsEndsTheSessionUnlessAProgramRefuses) {
    boot();
    start_shell();
    // A program with unsaved work, which refuses to end the session while it has it.
    bool refuse = true;
    // The window procedure reads refuse by reference, so the test can change the program's answer
    // later without sending it anything.
    HTASK program = host::start_task("C:\\APPS\\UNSAVED.EXE", [&](HINSTANCE, HINSTANCE) {
        create_test_window("Unsaved", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Answering WM_QUERYENDSESSION with 0 refuses the end of the session, and 1 agrees to
            // it. Other messages get no value and are left to the default handling.
            if (msg == WM_QUERYENDSESSION) return refuse ? 0 : 1;
            return std::nullopt;
        });
        // The loop keeps the task alive, so that it is there to be asked when the session is about
        // to end.
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(FindWindow("TestWindow", "Unsaved"));
    ASSERT_TRUE(choose_menu_item(frame_, "File>Exit Windows..."));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "This will end your Windows session.");
    answer_message_box("Cancel");
    EXPECT_FALSE(host::session_ended());

    ASSERT_TRUE(choose_menu_item(frame_, "File>Exit Windows..."));
    answer_message_box("OK");
    EXPECT_FALSE(host::session_ended()) << "a program that refuses keeps the session";
    EXPECT_TRUE(IsWindow(frame_));

    refuse = false;
    // The DDE command ends the session without a box to answer. Both the refusal and the
    // confirmation are out of the way now.
    EXPECT_EQ(dde_execute("[ExitProgman(1)]"), static_cast<DWORD>(DDE_FACK));
    // Starts at -1, so the 0 expected below has to come from session_ended.
    int code = -1;
    EXPECT_TRUE(host::session_ended(&code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(host::task_alive(program));
    EXPECT_NE(ini("Settings", "Window"), "") << "ending the session keeps the windows' places";
}

// Program Manager as Windows 3.1 shows it: the items of a group as icons
// in a grid, left to right and row by row, each title under its icon and
// wrapped to the grid's width; the selected title in the highlight
// colours; the active group's caption in the active colours while Program
// Manager is active; the arrow keys moving through the grid.
const char* kFiveItems =
    "[Settings]\r\nWindow=0 0 640 440 1\r\n"
    "[Groups]\r\nOrder=1 2\r\n"
    "[Group1]\r\nName=Main\r\nWindow=10 10 250 300 1\r\n"
    "Item1=First\r\nCommand1=C:\\APPS\\HELLO.EXE first\r\n"
    "Item2=A title long enough to wrap\r\nCommand2=C:\\APPS\\HELLO.EXE 2\r\n"
    "Item3=Third\r\nCommand3=C:\\APPS\\HELLO.EXE 3\r\n"
    "Item4=Fourth\r\nCommand4=C:\\APPS\\HELLO.EXE 4\r\n"
    "Item5=Fifth\r\nCommand5=C:\\APPS\\HELLO.EXE 5\r\n"
    "Item6=Sixth\r\nCommand6=C:\\APPS\\HELLO.EXE 6\r\n"
    "[Group2]\r\nName=Games\r\nWindow=420 10 200 150 1\r\n";

// LB_GETITEMRECT answers in the list's client coordinates, while screen_at takes screen pixels, so
// both corners are converted. Neighbouring cells share an edge, as right and bottom lie just
// outside the cell.
RECT item_rect(HWND list, int i) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ClientToScreen(list, &a);
    ClientToScreen(list, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

// Counts the pixels of exactly this colour, adding 1 for each match. The right and bottom edges
// are not included, so an empty rectangle gives 0. The screen has to be brought up to date with
// host::update_screen before pixels are read.
int count_colour(const RECT& r, COLORREF c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += screen_at(x, y) == c;
    return n;
}

// The rows of a rectangle that hold a pixel of the colour.
int rows_with(const RECT& r, COLORREF c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        bool any = false;
        for (int x = r.left; x < r.right; ++x) any |= screen_at(x, y) == c;
        n += any;
    }
    return n;
}

// Samples a single pixel: right of the frame and the system menu box by 3, and 2 below the frame.
// It has to be plain caption background, since a pixel of the title's text would match neither
// caption colour.
COLORREF caption_colour(HWND group) {
    RECT r;
    GetWindowRect(group, &r);
    return screen_at(r.left + GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE) + 3, r.top + GetSystemMetrics(SM_CXFRAME) + 2);
}

TEST_F(ProgramManager, ShowsItemsAsIconsInAGridWithTheirTitlesUnderThem) {
    write_progman_ini(kFiveItems);
    boot();
    start_shell();
    HWND list = items_of("Main");
    host::update_screen();
    ASSERT_TRUE(host::save_screenshot(screenshot_path("progman_grid.png")));
    RECT a = item_rect(list, 0), b = item_rect(list, 1), client;
    GetClientRect(list, &client);
    // Counts only whole cells: a client area 240 wide with cells of 75 gives 3 columns.
    int columns = static_cast<int>(client.right) / (a.right - a.left);
    ASSERT_GE(columns, 2);
    // The cell at index columns is looked up below, and the Main group has six items, so the index
    // may be 5 at most.
    ASSERT_LT(columns, 6);
    EXPECT_EQ(b.top, a.top) << "the second icon beside the first";
    EXPECT_EQ(b.left, a.right);
    RECT next_row = item_rect(list, columns);
    EXPECT_EQ(next_row.left, a.left) << "the row full, the next item starts a new one";
    EXPECT_EQ(next_row.top, a.bottom);

    // The icon at the top of its cell, the title under it: the selected
    // first one in the highlight colours, the long second one on two lines.
    COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    int icon = GetSystemMetrics(SM_CYICON);
    // The icon begins 4 pixels below the top of its cell, so with icons 32 high the title starts
    // 36 pixels down.
    RECT icon_area{a.left, a.top, a.right, a.top + 4 + icon};
    // The area minus its background pixels leaves what the icon itself covers. The limits here and
    // below are rough, so that small changes in drawing do not matter.
    EXPECT_GT((icon_area.right - icon_area.left) * (icon_area.bottom - icon_area.top) - count_colour(icon_area, window), 200);
    RECT first_title{a.left, a.top + 4 + icon, a.right, a.bottom};
    EXPECT_GT(count_colour(first_title, GetSysColor(COLOR_HIGHLIGHT)), 100);
    EXPECT_GT(count_colour(first_title, GetSysColor(COLOR_HIGHLIGHTTEXT)), 10);
    RECT second_title{b.left, b.top + 4 + icon, b.right, b.bottom};
    // Only the selected item may show the highlight, and the second one is not selected.
    EXPECT_EQ(count_colour(second_title, GetSysColor(COLOR_HIGHLIGHT)), 0);
    EXPECT_GT(rows_with(second_title, text), 13) << "the long title wraps onto a second line";
    // Looks at the last pixel column of the cell: a title running over the edge would leave text
    // there.
    EXPECT_EQ(count_colour(RECT{b.right - 1, b.top, b.right, b.bottom}, text), 0) << "wrapped inside its cell";

    // The group in use has the active caption; the other one does not, and
    // neither while another program is active.
    EXPECT_EQ(caption_colour(group("Main")), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(caption_colour(group("Games")), GetSysColor(COLOR_INACTIVECAPTION));
    // A click on the other group swaps the two captions; the screen is updated before the pixels
    // are read again.
    click(group("Games"));
    host::update_screen();
    EXPECT_EQ(caption_colour(group("Games")), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(caption_colour(group("Main")), GetSysColor(COLOR_INACTIVECAPTION));
    click(group("Main"));
    // Another top-level window takes the activation from the frame, so even the group in use loses
    // its active caption until that window is destroyed.
    HWND other = create_test_window("Other", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 300, 120, 100);
    host::update_screen();
    EXPECT_EQ(caption_colour(group("Main")), GetSysColor(COLOR_INACTIVECAPTION)) << "Program Manager is not active";
    DestroyWindow(other);
    host::update_screen();
    EXPECT_EQ(caption_colour(group("Main")), GetSysColor(COLOR_ACTIVECAPTION)) << "active again";

    // The arrow keys move through the grid; Enter starts what they reached.
    click_list_item(list, 0);
    press_key(VK_RIGHT);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    press_key(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1 + columns);
    // Left goes from 1 + columns to columns, the first item of the second row. Its arguments are
    // its number in the file, counted from 1: with 3 columns, index 3 is Item4 and opens the
    // window "4".
    press_key(VK_LEFT);
    press_key(VK_RETURN);
    EXPECT_TRUE(FindWindow("HelloClass", std::to_string(columns + 1).c_str()));
}

TEST_F(ProgramManager, ArrangeIconsAndTheOptionsMenu) {
    write_progman_ini(kFiveItems);
    // Help>Contents at the end of this test needs the help file on the drive.
    install_module(c_drive(), "PROGMAN.HLP", "C:\\WINDOWS");
    boot();
    start_shell();
    HWND list = items_of("Main");
    // Options is the second menu of the bar, at position 1. The handle is kept, but the ticks are
    // read anew at each call of checked.
    HMENU options = GetSubMenu(GetMenu(frame_), 1);
    // Finds an item by its text, with the & of its access key. A text that is not in the menu
    // counts as a failure of its own, so a renamed item cannot pass for an unticked one.
    auto checked = [&](const char* text) {
        for (int i = 0; i < GetMenuItemCount(options); ++i) {
            char t[64] = "";
            GetMenuString(options, static_cast<UINT>(i), t, sizeof t, MF_BYPOSITION);
            if (std::string(t) == text) return (GetMenuState(options, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        }
        ADD_FAILURE() << "no item " << text;
        return false;
    };
    // The file sets none of the three options, so these are the shell's defaults.
    EXPECT_FALSE(checked("&Auto Arrange"));
    EXPECT_FALSE(checked("&Minimize on Use"));
    EXPECT_TRUE(checked("&Save Settings on Exit"));

    // Narrowed without Auto Arrange, the icons keep their columns until
    // Arrange Icons lines them up to the new width.
    RECT before = item_rect(list, 1);
    // Changes only the size, from 250 to 120 wide. The second item stays in the first row although
    // it may no longer fit the window.
    SetWindowPos(group("Main"), 0, 0, 0, 120, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(item_rect(list, 1).top, before.top);
    ASSERT_TRUE(choose_menu_item(frame_, "Window>Arrange Icons"));
    RECT first = item_rect(list, 0), arranged = item_rect(list, 1);
    EXPECT_EQ(arranged.left, first.left) << "one column now";
    EXPECT_EQ(arranged.top, first.bottom);

    // With Auto Arrange a new width lines them up at once; the choice is kept.
    ASSERT_TRUE(choose_menu_item(frame_, "Options>Auto Arrange"));
    EXPECT_TRUE(checked("&Auto Arrange"));
    // The choice is in the file at once, without waiting for the shell to end.
    EXPECT_EQ(ini("Settings", "AutoArrange"), "1");
    SetWindowPos(group("Main"), 0, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    // Wide enough again, the window has the second item back in the first row with no Arrange
    // Icons command.
    EXPECT_EQ(item_rect(list, 1).top, item_rect(list, 0).top);

    // The option was on by default, so choosing it clears the tick and stores 0.
    ASSERT_TRUE(choose_menu_item(frame_, "Options>Save Settings on Exit"));
    EXPECT_EQ(ini("Settings", "SaveSettings"), "0");
    ASSERT_TRUE(choose_menu_item(frame_, "Options>Minimize on Use"));
    EXPECT_EQ(ini("Settings", "MinOnRun"), "1");
    double_click_list_item(list, 0);
    EXPECT_TRUE(FindWindow("HelloClass", "first"));
    EXPECT_TRUE(IsIconic(frame_)) << "Minimize on Use";
    // Starting the item minimized the frame; it is restored before the test goes on with its
    // menus.
    ShowWindow(frame_, SW_RESTORE);
    host::run_until_idle();

    ASSERT_TRUE(choose_menu_item(frame_, "Help>Contents"));
    auto help = help_window();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->title, "Program Manager Help");
    // The window alone is not enough: the help file must also have opened at a topic, and the next
    // line checks that it is the expected one.
    EXPECT_TRUE(help->showing_topic) << help->error;
    EXPECT_EQ(help->topic_title, "Program Manager");
    ASSERT_TRUE(choose_menu_item(frame_, "Help>About Program Manager..."));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "About Program Manager");
    answer_message_box(IDOK);
}

}  // namespace
}  // namespace vtl::test
