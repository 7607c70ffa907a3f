// Resource ids of the Transdial library VTLQDC.
#pragma once

#define IDS_QDC_NOTAVAILABLE 1
