// Top of the layering check's sample plug-in: it may include every folder, in every form.
#pragma once

#include "Beside.h"
#include "panels/Panel.h"

#include "../base/Bottom.h"

#include <cadpdf/Middle.h>
#include <string>
