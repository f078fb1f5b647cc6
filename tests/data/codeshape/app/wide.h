// A class with 41 public members and one with 40 (the private ones do not count).
#pragma once

// Two plain classes of zero-initialised ints, without methods, whose public field counts differ by
// one, so that they stand on either side of the step from 40 to 41. Adding or removing a public
// field in either moves its count, and the pair no longer brackets that step.
class TWide {
public:
    int Field0 = 0;
    int Field1 = 0;
    int Field2 = 0;
    int Field3 = 0;
    int Field4 = 0;
    int Field5 = 0;
    int Field6 = 0;
    int Field7 = 0;
    int Field8 = 0;
    int Field9 = 0;
    int Field10 = 0;
    int Field11 = 0;
    int Field12 = 0;
    int Field13 = 0;
    int Field14 = 0;
    int Field15 = 0;
    int Field16 = 0;
    int Field17 = 0;
    int Field18 = 0;
    int Field19 = 0;
    int Field20 = 0;
    int Field21 = 0;
    int Field22 = 0;
    int Field23 = 0;
    int Field24 = 0;
    int Field25 = 0;
    int Field26 = 0;
    int Field27 = 0;
    int Field28 = 0;
    int Field29 = 0;
    int Field30 = 0;
    int Field31 = 0;
    int Field32 = 0;
    int Field33 = 0;
    int Field34 = 0;
    int Field35 = 0;
    int Field36 = 0;
    int Field37 = 0;
    int Field38 = 0;
    int Field39 = 0;
    // Numbering starts at 0, so this is the forty-first field; without it both classes would have
    // 40 public ones.
    int Field40 = 0;
};

// Counted with its private field this class holds 41 ints, as many as TWide, so only a count that
// heeds access tells the two apart.
class TNarrow {
public:
    int Field0 = 0;
    int Field1 = 0;
    int Field2 = 0;
    int Field3 = 0;
    int Field4 = 0;
    int Field5 = 0;
    int Field6 = 0;
    int Field7 = 0;
    int Field8 = 0;
    int Field9 = 0;
    int Field10 = 0;
    int Field11 = 0;
    int Field12 = 0;
    int Field13 = 0;
    int Field14 = 0;
    int Field15 = 0;
    int Field16 = 0;
    int Field17 = 0;
    int Field18 = 0;
    int Field19 = 0;
    int Field20 = 0;
    int Field21 = 0;
    int Field22 = 0;
    int Field23 = 0;
    int Field24 = 0;
    int Field25 = 0;
    int Field26 = 0;
    int Field27 = 0;
    int Field28 = 0;
    int Field29 = 0;
    int Field30 = 0;
    int Field31 = 0;
    int Field32 = 0;
    int Field33 = 0;
    int Field34 = 0;
    int Field35 = 0;
    int Field36 = 0;
    int Field37 = 0;
    int Field38 = 0;
    int Field39 = 0;

private:
    // Has to stay private: as a public field it would make 40 + 1 = 41, the same count as TWide.
    int m_hidden = 0;
};
