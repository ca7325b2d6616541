#pragma once
// What code that creates or implements COM objects includes.
#include "platform/com/runtime/Apartment.h"
#include "platform/com/runtime/TaskMemory.h"
#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/Dispatch.h"
#include "platform/com/runtime/Guid.h"
#include "platform/com/runtime/HResult.h"
#include "platform/com/runtime/Unknown.h"
#include "platform/com/runtime/Variant.h"
