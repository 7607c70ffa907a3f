#include "launch.h"

#include "dos_paths.h"
#include "platform/dosrt.h"
#include "platform/shell.h"
#include "progman_ids.h"
#include "shell.h"

namespace progman {
namespace {

// The current drive and directory of the shell's task, set to another one
// while a program starts (so that it starts there, as on Windows 3.1) and
// put back afterwards.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& directory) {
        if (directory.empty() || !_getcwd(saved_, sizeof saved_)) return;
        changed_ = true;
        std::string oem(directory.size() + 1, '\0');
        AnsiToOem(directory.c_str(), oem.data());
        oem.resize(directory.size());
        if (oem.size() >= 2 && oem[1] == ':') _chdrive(AnsiUpperChar(oem[0]) - 'A' + 1);
        _chdir(oem.c_str());
    }
    ~WorkingDirectory() {
        if (!changed_) return;
        _chdrive(AnsiUpperChar(saved_[0]) - 'A' + 1);
        _chdir(saved_);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    char saved_[MAX_PATH] = "";
    bool changed_ = false;
};

UINT message_for(UINT result) {
    switch (result) {
        case 2:
        case 3: return IDS_CANNOT_FIND;
        case 11: return IDS_NOT_WINDOWS_PROGRAM;
        case SE_ERR_NOASSOC: return IDS_NO_ASSOCIATION;
        default: return IDS_CANNOT_RUN;
    }
}

// The command line WinExec is given: the command itself for a program, the
// associated program followed by the document for a document.
UINT program_line(const CommandParts& parts, const std::string& directory, std::string& line) {
    std::string quoted = parts.program.find(' ') == std::string::npos ? parts.program : "\"" + parts.program + "\"";
    if (is_program_file(parts.program)) {
        line = quoted + (parts.arguments.empty() ? "" : " " + parts.arguments);
        return 33;
    }
    char program[MAX_PATH] = "";
    HINSTANCE found = FindExecutable(parts.program.c_str(), directory.empty() ? nullptr : directory.c_str(), program);
    if (found <= 32) return found;
    line = std::string(program) + " " + quoted + (parts.arguments.empty() ? "" : " " + parts.arguments);
    return found;
}

}  // namespace

bool launch(HWND owner, const std::string& command, const std::string& directory, int show) {
    CommandParts parts;
    if (!valid_command(command) || !split_command(command, parts) || (!directory.empty() && !is_dos_path(directory))) {
        shell_message(owner, IDS_INVALID_COMMAND, command, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    UINT result = 0;
    {
        WorkingDirectory in(directory);
        std::string line;
        result = program_line(parts, directory, line);
        if (result > 32) result = WinExec(line.c_str(), static_cast<UINT>(show));
    }
    if (result > 32) return true;
    shell_message(owner, message_for(result), parts.program, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace progman
