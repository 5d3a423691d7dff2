// Kept while branches that name the old flat path land; use "widgets/messages/CMessageDlg.h".
#pragma once
#include "widgets/messages/CMessageDlg.h"
