// Resource ids of the support library VTLLIBS.
#pragma once

// File error messages, by runtime error number.
#define IDS_ERR_NOCHILD 10001
#define IDS_ERR_NOPROCESS 10002
#define IDS_ERR_ACCESS 10003
#define IDS_ERR_BADFILE 10004
#define IDS_ERR_EXISTS 10005
#define IDS_ERR_INVALID 10006
#define IDS_ERR_TOOMANYFILES 10007
#define IDS_ERR_NOTFOUND 10008
#define IDS_ERR_NOMEMORY 10009
#define IDS_ERR_DISKFULL 10010
#define IDS_ERR_RANGE 10011
#define IDS_ERR_CROSSDEVICE 10012
