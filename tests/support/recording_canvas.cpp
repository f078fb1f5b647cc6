// The recording canvas of the tests.
#include "recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sunvera;

// Drawing calls pile up in Calls in the order they are made, each a copy of the pen, brush and
// font of that moment, so a later change of style leaves earlier calls as they were. The drawing
// methods start from Record, add their coordinates and append; the queries only read Calls.
// MoveTo, LineTo and Polyline also share the pen position, which Clear leaves alone. Text is
// measured in bytes and by font size only: at size 12 a character is (2 * 12 + 1) / 3 = 8 wide,
// "abc" 24.
int TRecordingCanvas::TextWidth(const std::string& text) {
    return static_cast<int>(text.size()) * CharWidth(Font.Size);
}

int TRecordingCanvas::TextHeight(const std::string&) {
    return LineHeight(Font.Size);
}

TCanvasCall TRecordingCanvas::Record(TCanvasOp op) const {
    TCanvasCall call;
    call.Op = op;
    call.Pen = Pen;
    call.Brush = Brush;
    call.Font = Font;
    return call;
}

void TRecordingCanvas::TextOut(int x, int y, const std::string& text) {
    TCanvasCall call = Record(TCanvasOp::TextOut);
    call.X1 = x;
    call.Y1 = y;
    call.Text = text;
    Calls.push_back(std::move(call));
}

void TRecordingCanvas::MoveTo(int x, int y) {
    TCanvasCall call = Record(TCanvasOp::MoveTo);
    call.X1 = x;
    call.Y1 = y;
    Calls.push_back(std::move(call));
    m_penX = x;
    m_penY = y;
}

void TRecordingCanvas::LineTo(int x, int y) {
    TCanvasCall call = Record(TCanvasOp::LineTo);
    // The start is where the last MoveTo, LineTo or Polyline ended, or 0, 0 before the first:
    // MoveTo(5, 5), LineTo(9, 5), LineTo(9, 8) keeps 5, 5 to 9, 5 and then 9, 5 to 9, 8.
    call.X1 = m_penX;
    call.Y1 = m_penY;
    call.X2 = x;
    call.Y2 = y;
    Calls.push_back(std::move(call));
    m_penX = x;
    m_penY = y;
}

void TRecordingCanvas::Polyline(const std::vector<TCanvasPoint>& points) {
    TCanvasCall call = Record(TCanvasOp::Polyline);
    call.Points = points;
    Calls.push_back(std::move(call));
    // An empty list has no last point to read, so the pen stays put.
    if (!points.empty()) {
        m_penX = points.back().X;
        m_penY = points.back().Y;
    }
}

// Edges are kept exactly as passed, neither sorted nor clipped.
static TCanvasCall WithEdges(TCanvasCall call, int x1, int y1, int x2, int y2) {
    call.X1 = x1;
    call.Y1 = y1;
    call.X2 = x2;
    call.Y2 = y2;
    return call;
}

void TRecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Calls.push_back(WithEdges(Record(TCanvasOp::Rectangle), x1, y1, x2, y2));
}

void TRecordingCanvas::FrameRect(int x1, int y1, int x2, int y2) {
    Calls.push_back(WithEdges(Record(TCanvasOp::FrameRect), x1, y1, x2, y2));
}

void TRecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Calls.push_back(WithEdges(Record(TCanvasOp::FillRect), x1, y1, x2, y2));
}

std::vector<TCanvasCall> TRecordingCanvas::CallsOf(TCanvasOp op) const {
    std::vector<TCanvasCall> result;
    std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(result),
                 [op](const TCanvasCall& c) { return c.Op == op; });
    return result;
}

std::vector<std::string> TRecordingCanvas::Texts() const {
    std::vector<std::string> result;
    for (const TCanvasCall& c : Calls) {
        if (c.Op == TCanvasOp::TextOut) {
            result.push_back(c.Text);
        }
    }
    return result;
}

TCanvasCall TRecordingCanvas::TextCall(const std::string& text) const {
    for (const TCanvasCall& c : Calls) {
        if (c.Op == TCanvasOp::TextOut && c.Text == text) {
            return c;
        }
    }
    // ADD_FAILURE does not leave the function, so an empty call is returned and the test runs on.
    ADD_FAILURE() << "no text \"" << text << "\" was written";
    return TCanvasCall{};
}

bool TRecordingCanvas::Wrote(const std::string& text) const {
    const std::vector<std::string> texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
