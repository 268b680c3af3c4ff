#pragma once
// Designer data: one JSON file per asset kind under data/, loaded into plain
// records by each record's field list. A fault stops the load with one
// message naming the file, the JSON path and what was expected; names that
// refer to other assets or to object templates are resolved afterwards.
//
// Describe a record (FieldList.h) and its enums (EnumNames.h), then:
//
//     DataFolder data(dataDir);
//     LoadResult<ItemList> items = data.Load<ItemList>("items.json");
//     if (!items) { log.Write(items.error().Text()); return; }
#include "platform/data/DataError.h"
#include "platform/data/DataFolder.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldList.h"
#include "platform/data/LoadJson.h"
#include "platform/data/LoadResult.h"
#include "platform/data/NameRef.h"
#include "platform/data/NameRegistry.h"
#include "platform/data/RecordField.h"
#include "platform/data/TypeTag.h"
