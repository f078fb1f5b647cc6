// Program state at namespace scope and in a static local; constants are none.
namespace {
int g_counter = 0;
const int LinesPerPage = 60;
constexpr double Pi = 3.14159;
}

int Next() {
    static int calls = 0;
    ++calls;
    return ++g_counter + calls + LinesPerPage + static_cast<int>(Pi);
}
