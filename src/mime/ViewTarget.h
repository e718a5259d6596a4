#pragma once

// The viewer window's building blocks that entities fill in when they are
// shown: the window's item list and one box of it. The viewer defines them.
class TViewMessageDlg;
class TViewMessageContainer;
