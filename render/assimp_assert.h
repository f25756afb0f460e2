#pragma once
// Debian builds the model library with its internal checks on: a damaged file
// can fail one of them (a polygon without corners, an image that names no
// file), and the library's handler, Assimp::aiAssertViolation, then aborts
// the whole game. assimp_assert.cpp defines that handler for the game instead:
// it throws ModelLibraryAssertion, which the library catches like any other
// import error, so that the import returns no scene and the model fails with
// "Failed to open model". A check that fails outside the library's own catch
// reaches the caller of the importer, which catches it too.
//
// The handler comes with this type: the type's destructor lives beside the
// handler, so every program that catches the type links the handler in.
#include <stdexcept>

class ModelLibraryAssertion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~ModelLibraryAssertion() override;
};
