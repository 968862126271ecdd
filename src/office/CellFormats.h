#pragma once

#include <string>

// How a workbook cell's number is meant to be read: what its number format
// shows of it.
enum class TipoNumero { Numero, Data, Ora, DataOra };

// The kind of a built-in number format (14 is a date, 20 a time, ...).
TipoNumero TipoFormatoPredefinito(int id);

// The kind of a format code of the workbook's own ("dd/mm/yyyy", "hh:mm",
// "#,##0.00"): day and year make a date, hours and seconds a time; quoted
// text, escaped characters and [colour] or [$-410] parts say nothing.
TipoNumero TipoCodiceFormato(const std::string& code);

// A cell's number as text: Italian decimal text (30.5 -> "30,5") for a
// number; for a serial in a date or time format, dd/mm/yyyy, hh:nn or both
// ("dd/mm/yyyy hh:nn"), counted from 1900 or, in a workbook that says so,
// from 1904. A serial no calendar holds is written as a number.
std::string TestoNumero(double value, TipoNumero kind, bool from1904);
