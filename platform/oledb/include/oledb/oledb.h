// Our small OLE DB style consumer layer over SQLite: one include for all of it.
#pragma once
#include "oledb/PropSet.h"
#include "oledb/DataSource.h"
#include "oledb/Session.h"
#include "oledb/Accessor.h"
#include "oledb/Rowset.h"
#include "oledb/Command.h"
#include "oledb/Table.h"
