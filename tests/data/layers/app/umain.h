// a window header
#pragma once
