// VER: version resources of files and the installation of files.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win.h"

// ---- The version resource
#define VS_FILE_INFO RT_VERSION
#define VS_VERSION_INFO 1
#define VS_USER_DEFINED 100

#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L
#define VS_FFI_FILEFLAGSMASK 0x0000003FL

#define VS_FF_DEBUG 0x00000001L
#define VS_FF_PRERELEASE 0x00000002L
#define VS_FF_PATCHED 0x00000004L
#define VS_FF_PRIVATEBUILD 0x00000008L
#define VS_FF_INFOINFERRED 0x00000010L
#define VS_FF_SPECIALBUILD 0x00000020L

#define VOS_UNKNOWN 0x00000000L
#define VOS_DOS 0x00010000L
#define VOS_OS216 0x00020000L
#define VOS_OS232 0x00030000L
#define VOS_NT 0x00040000L
#define VOS__BASE 0x00000000L
#define VOS__WINDOWS16 0x00000001L
#define VOS__PM16 0x00000002L
#define VOS__PM32 0x00000003L
#define VOS__WINDOWS32 0x00000004L
#define VOS_DOS_WINDOWS16 0x00010001L
#define VOS_DOS_WINDOWS32 0x00010004L
#define VOS_NT_WINDOWS32 0x00040004L

#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L
#define VFT_DRV 0x00000003L
#define VFT_FONT 0x00000004L
#define VFT_VXD 0x00000005L
#define VFT_STATIC_LIB 0x00000007L

#define VFT2_UNKNOWN 0x00000000L
#define VFT2_DRV_PRINTER 0x00000001L
#define VFT2_DRV_KEYBOARD 0x00000002L
#define VFT2_DRV_LANGUAGE 0x00000003L
#define VFT2_DRV_DISPLAY 0x00000004L
#define VFT2_DRV_MOUSE 0x00000005L
#define VFT2_DRV_NETWORK 0x00000006L
#define VFT2_DRV_SYSTEM 0x00000007L
#define VFT2_DRV_INSTALLABLE 0x00000008L
#define VFT2_DRV_SOUND 0x00000009L
#define VFT2_DRV_COMM 0x0000000AL
#define VFT2_FONT_RASTER 0x00000001L
#define VFT2_FONT_VECTOR 0x00000002L
#define VFT2_FONT_TRUETYPE 0x00000003L

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

// The size of a file's version resource (0 when it has none; *handle is
// set to 0), and a copy of it. A file named without a directory is searched
// in the current directory, the Windows and system directories and PATH.
DWORD WINAPI GetFileVersionInfoSize(LPCSTR file, LPDWORD handle);
BOOL WINAPI GetFileVersionInfo(LPCSTR file, DWORD handle, DWORD size, void* data);
// Looks up a value of a version resource by its path: "\" is the
// VS_FIXEDFILEINFO, "\VarFileInfo\Translation" the language and code page
// pairs, "\StringFileInfo\040904E4\FileVersion" a string (keys compare
// ignoring case). *length receives the value's length in bytes (strings
// with their terminator).
BOOL WINAPI VerQueryValue(const void* block, LPCSTR path, void** value, UINT* length);

// ---- VerInstallFile
#define VIFF_FORCEINSTALL 0x0001
#define VIFF_DONTDELETEOLD 0x0002

#define VIF_TEMPFILE 0x00000001L
#define VIF_MISMATCH 0x00000002L
#define VIF_SRCOLD 0x00000004L
#define VIF_DIFFLANG 0x00000008L
#define VIF_DIFFCODEPG 0x00000010L
#define VIF_DIFFTYPE 0x00000020L
#define VIF_WRITEPROT 0x00000040L
#define VIF_FILEINUSE 0x00000080L
#define VIF_OUTOFSPACE 0x00000100L
#define VIF_ACCESSVIOLATION 0x00000200L
#define VIF_SHARINGVIOLATION 0x00000400L
#define VIF_CANNOTCREATE 0x00000800L
#define VIF_CANNOTDELETE 0x00001000L
#define VIF_CANNOTRENAME 0x00002000L
#define VIF_CANNOTDELETECUR 0x00004000L
#define VIF_OUTOFMEMORY 0x00008000L
#define VIF_CANNOTREADSRC 0x00010000L
#define VIF_CANNOTREADDST 0x00020000L
#define VIF_BUFFTOOSMALL 0x00040000L

// Installs srcDir\srcFile as destDir\destFile: the source is copied to a
// temporary file in destDir, compared with the installed copy (in curDir
// when given, else in destDir), and renamed into place. A source older than
// the installed file, or of another language, code page or type, is not
// installed unless VIFF_FORCEINSTALL is given: the result then has
// VIF_MISMATCH and VIF_TEMPFILE, and tmpFile receives the name of the
// temporary file, which a second call may install by naming it as the
// source (in destDir). A write-protected (read-only) or running copy is
// never replaced (VIF_WRITEPROT, VIF_FILEINUSE) and nothing is left
// behind. Without VIFF_DONTDELETEOLD a copy in another curDir is deleted.
// *tmpLength holds the size of tmpFile and receives the length needed
// (with the terminator) when the result has VIF_BUFFTOOSMALL.
DWORD WINAPI VerInstallFile(UINT flags, LPCSTR srcFile, LPCSTR destFile, LPCSTR srcDir, LPCSTR destDir,
                            LPCSTR curDir, LPSTR tmpFile, UINT* tmpLength);

#pragma GCC visibility pop
