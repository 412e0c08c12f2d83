#pragma once
// The program's own run-time error kinds. Each carries an error number and a
// message; the unhandled-error report names the kind in the log. Standard
// library errors of the same nature count as the matching kind:
// std::bad_alloc is out of memory, std::out_of_range is out of bounds and
// std::bad_cast is an illegal cast.

#include <QString>
#include <stdexcept>

class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const QString& message, int errorNumber = 0)
        : std::runtime_error(message.toStdString()), ErrorNumber(errorNumber) {}
    int ErrorNumber;
};

class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class IllegalCastException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class OutOfMemoryException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class StackOverflowException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class TypeMismatchException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class UnsupportedFormatException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class UnsupportedOperationException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

class OutOfBoundsException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};
