// DDEML: the dynamic data exchange management library.
//
// Every instance belongs to the task that made it. A server's callback
// always runs in the server's task: a transaction from another task is
// sent to a hidden window of the server's task, and the client waits until
// the callback returns, as on Windows 3.1. Transactions are synchronous;
// the data of an execute reaches the server byte for byte as the client
// sent it.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include "platform/win.h"

using HCONV = DWORD;
using HCONVLIST = DWORD;
using HSZ = DWORD;
using HDDEDATA = DWORD;

// The two data words of a callback carry a pointer for some transactions
// (the CONVCONTEXT of XTYP_CONNECT), so they are pointer-sized.
using PFNCALLBACK = HDDEDATA(CALLBACK*)(UINT type, UINT format, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                        LPARAM data1, LPARAM data2);

struct CONVCONTEXT {
    UINT cb;
    UINT wFlags;
    UINT wCountryID;
    int iCodePage;
    DWORD dwLangID;
    DWORD dwSecurity;
};
using PCONVCONTEXT = CONVCONTEXT*;

// ---- Code pages of string handles
#define CP_WINANSI 1004

// ---- Clipboard formats used as data formats
#ifndef CF_TEXT
#define CF_TEXT 1
#endif

// ---- DdeInitialize
#define APPCLASS_STANDARD 0x00000000L
#define APPCLASS_MONITOR 0x00000001L
#define APPCLASS_MASK 0x0000000FL
#define APPCMD_CLIENTONLY 0x00000010L
#define APPCMD_FILTERINITS 0x00000020L
#define APPCMD_MASK 0x00000FF0L

#define CBF_FAIL_SELFCONNECTIONS 0x00001000L
#define CBF_FAIL_CONNECTIONS 0x00002000L
#define CBF_FAIL_ADVISES 0x00004000L
#define CBF_FAIL_EXECUTES 0x00008000L
#define CBF_FAIL_POKES 0x00010000L
#define CBF_FAIL_REQUESTS 0x00020000L
#define CBF_FAIL_ALLSVRXACTIONS 0x0003F000L
#define CBF_SKIP_CONNECT_CONFIRMS 0x00040000L
#define CBF_SKIP_REGISTRATIONS 0x00080000L
#define CBF_SKIP_UNREGISTRATIONS 0x00100000L
#define CBF_SKIP_DISCONNECTS 0x00200000L
#define CBF_SKIP_ALLNOTIFICATIONS 0x003C0000L

// ---- Transaction types
#define XCLASS_MASK 0xFC00
#define XCLASS_BOOL 0x1000
#define XCLASS_DATA 0x2000
#define XCLASS_FLAGS 0x4000
#define XCLASS_NOTIFICATION 0x8000

#define XTYPF_NOBLOCK 0x0002
#define XTYPF_NODATA 0x0004
#define XTYPF_ACKREQ 0x0008

#define XTYP_ERROR (0x0000 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_ADVDATA (0x0010 | XCLASS_FLAGS)
#define XTYP_ADVREQ (0x0020 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_ADVSTART (0x0030 | XCLASS_BOOL)
#define XTYP_ADVSTOP (0x0040 | XCLASS_NOTIFICATION)
#define XTYP_EXECUTE (0x0050 | XCLASS_FLAGS)
#define XTYP_CONNECT (0x0060 | XCLASS_BOOL | XTYPF_NOBLOCK)
#define XTYP_CONNECT_CONFIRM (0x0070 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_XACT_COMPLETE (0x0080 | XCLASS_NOTIFICATION)
#define XTYP_POKE (0x0090 | XCLASS_FLAGS)
#define XTYP_REGISTER (0x00A0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_REQUEST (0x00B0 | XCLASS_DATA)
#define XTYP_DISCONNECT (0x00C0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_UNREGISTER (0x00D0 | XCLASS_NOTIFICATION | XTYPF_NOBLOCK)
#define XTYP_WILDCONNECT (0x00E0 | XCLASS_DATA | XTYPF_NOBLOCK)
#define XTYP_MASK 0x00F0
#define XTYP_SHIFT 4

#define TIMEOUT_ASYNC 0xFFFFFFFFL

// ---- Status flags of transactions (the result of a server's callback for
// XCLASS_FLAGS transactions, and the low word of a client's *result)
#define DDE_FACK 0x8000
#define DDE_FBUSY 0x4000
#define DDE_FDEFERUPD 0x4000
#define DDE_FACKREQ 0x8000
#define DDE_FRELEASE 0x2000
#define DDE_FREQUESTED 0x1000
#define DDE_FAPPSTATUS 0x00FF
#define DDE_FNOTPROCESSED 0x0000

#define CBR_BLOCK static_cast<HDDEDATA>(0xFFFFFFFF)

// ---- DdeNameService
#define DNS_REGISTER 0x0001
#define DNS_UNREGISTER 0x0002
#define DNS_FILTERON 0x0004
#define DNS_FILTEROFF 0x0008

// ---- DdeCreateDataHandle
#define HDATA_APPOWNED 0x0001

// ---- Errors
#define DMLERR_NO_ERROR 0
#define DMLERR_FIRST 0x4000
#define DMLERR_ADVACKTIMEOUT 0x4000
#define DMLERR_BUSY 0x4001
#define DMLERR_DATAACKTIMEOUT 0x4002
#define DMLERR_DLL_NOT_INITIALIZED 0x4003
#define DMLERR_DLL_USAGE 0x4004
#define DMLERR_EXECACKTIMEOUT 0x4005
#define DMLERR_INVALIDPARAMETER 0x4006
#define DMLERR_LOW_MEMORY 0x4007
#define DMLERR_MEMORY_ERROR 0x4008
#define DMLERR_NOTPROCESSED 0x4009
#define DMLERR_NO_CONV_ESTABLISHED 0x400A
#define DMLERR_POKEACKTIMEOUT 0x400B
#define DMLERR_POSTMSG_FAILED 0x400C
#define DMLERR_REENTRANCY 0x400D
#define DMLERR_SERVER_DIED 0x400E
#define DMLERR_SYS_ERROR 0x400F
#define DMLERR_UNADVACKTIMEOUT 0x4010
#define DMLERR_UNFOUND_QUEUE_ID 0x4011
#define DMLERR_LAST 0x4011

// ---- Instances
// *instance must be 0 to make a new instance; a nonzero id of the calling
// task's instance changes its CBF_ flags. Client-only instances need no
// callback; they receive no server transactions.
UINT WINAPI DdeInitialize(LPDWORD instance, PFNCALLBACK callback, DWORD commands, DWORD reserved);
// Ends every conversation of the instance (the partners receive
// XTYP_DISCONNECT), withdraws its service names and frees its string and
// data handles.
BOOL WINAPI DdeUninitialize(DWORD instance);
// Returns the instance's last error and clears it.
UINT WINAPI DdeGetLastError(DWORD instance);

// ---- String handles
// Strings that differ only in case have the same handle. Handles are
// counted: each create or keep needs a free.
HSZ WINAPI DdeCreateStringHandle(DWORD instance, LPCSTR text, int codePage);
BOOL WINAPI DdeFreeStringHandle(DWORD instance, HSZ hsz);
BOOL WINAPI DdeKeepStringHandle(DWORD instance, HSZ hsz);
// With a null buffer, the length of the string; else the characters copied
// (at most size - 1, and a terminator).
DWORD WINAPI DdeQueryString(DWORD instance, HSZ hsz, LPSTR buffer, DWORD size, int codePage);
// -1, 0 or 1 as the strings compare ignoring case; a null handle is less
// than any other.
int WINAPI DdeCmpStringHandles(HSZ hsz1, HSZ hsz2);

// ---- Services and conversations
// DNS_REGISTER makes the instance answer XTYP_CONNECT for the service;
// DNS_UNREGISTER withdraws it (or every name, when hsz1 is 0).
HDDEDATA WINAPI DdeNameService(DWORD instance, HSZ hsz1, HSZ hsz2, UINT command);
// Asks each server that registered the service (any server when service is
// 0) with XTYP_CONNECT, and connects to the first that accepts; the server
// then receives XTYP_CONNECT_CONFIRM.
HCONV WINAPI DdeConnect(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT context);
BOOL WINAPI DdeDisconnect(HCONV conv);

// XTYP_EXECUTE, XTYP_POKE and XTYP_REQUEST. data and size give the bytes
// to send, or size 0xFFFFFFFF passes a data handle in data (the library
// frees it afterwards unless it is HDATA_APPOWNED). The result is TRUE (or
// the data of a request, which the client frees) on success, 0 on failure
// with the reason in DdeGetLastError; *result receives the server's
// status flags. Asynchronous transactions (TIMEOUT_ASYNC) and advise loops
// are not offered: they fail with DMLERR_INVALIDPARAMETER.
HDDEDATA WINAPI DdeClientTransaction(LPBYTE data, DWORD size, HCONV conv, HSZ item, UINT format, UINT type,
                                     DWORD timeout, LPDWORD result);

// ---- Data handles
HDDEDATA WINAPI DdeCreateDataHandle(DWORD instance, LPBYTE source, DWORD size, DWORD offset, HSZ item, UINT format,
                                    UINT commands);
HDDEDATA WINAPI DdeAddData(HDDEDATA data, LPBYTE source, DWORD size, DWORD offset);
// With a null buffer, the size of the data; else the bytes copied.
DWORD WINAPI DdeGetData(HDDEDATA data, LPBYTE buffer, DWORD size, DWORD offset);
LPBYTE WINAPI DdeAccessData(HDDEDATA data, LPDWORD size);
BOOL WINAPI DdeUnaccessData(HDDEDATA data);
BOOL WINAPI DdeFreeDataHandle(HDDEDATA data);

#pragma GCC visibility pop
