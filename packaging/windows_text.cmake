# Texts for Windows as Notepad on any Windows shows them right: UTF-8 with
# a byte order mark, CR LF line ends.

string(ASCII 239 187 191 windows_text_byte_order_mark)

# A text of the package, its @VARIABLES@ set.
function(configure_windows_text template output)
  file(READ "${template}" text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${output}" "${windows_text_byte_order_mark}${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${template}")
endfunction()

# The guide, written in Markdown, as plain text. The Markdown reads as text
# already; what a reader of plain text would stumble on is rewritten:
# - the marks that tell the tests how an example was made (lines of an
#   HTML comment) go;
# - the fences around a code block go, and its lines are indented instead;
# - the stars of bold text go;
# - a table becomes a list, a row at a time: its first cell on a line and
#   the others under it, each after its column's heading (a table of two
#   columns whose first cells are short, such as exit statuses, keeps a
#   row on one line), since a row of a wide table is too long a line.

# The first cell of a two-column table that still fits before the second.
set(plain_text_short_cell 4)

function(write_plain_text markdown output)
  file(READ "${markdown}" text)
  # The file's lines as a list: its own semicolons and brackets, which a
  # list would take for its own, are kept aside.
  string(ASCII 1 semicolon)
  string(ASCII 2 opening_bracket)
  string(ASCII 3 closing_bracket)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${opening_bracket}" text "${text}")
  string(REPLACE "]" "${closing_bracket}" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(plain "")
  set(in_code FALSE)
  set(headings "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^```")
      if(in_code)
        set(in_code FALSE)
      else()
        set(in_code TRUE)
      endif()
    elseif(in_code)
      string(APPEND plain "    ${line}\n")
    elseif(line MATCHES "^<!--.*-->$")
    elseif(line MATCHES "^\\|")
      plain_text_cells("${line}" cells)
      if(line MATCHES "^\\|[-|: ]+\\|$")
        # The line under the headings.
      elseif(headings STREQUAL "")
        set(headings "${cells}")
        set(rows 0)
      else()
        plain_text_row("${headings}" "${cells}" row)
        # Rows of several lines stand apart.
        if(rows GREATER 0 AND row MATCHES "\n.")
          string(APPEND plain "\n")
        endif()
        string(APPEND plain "${row}")
        math(EXPR rows "${rows} + 1")
      endif()
    else()
      set(headings "")
      string(APPEND plain "${line}\n")
    endif()
  endforeach()

  string(REPLACE "**" "" plain "${plain}")
  string(REPLACE "${semicolon}" ";" plain "${plain}")
  string(REPLACE "${opening_bracket}" "[" plain "${plain}")
  string(REPLACE "${closing_bracket}" "]" plain "${plain}")
  string(REPLACE "\n" "\r\n" plain "${plain}")
  file(WRITE "${output}" "${windows_text_byte_order_mark}${plain}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${markdown}")
endfunction()

# The cells of a table's row, as a list.
function(plain_text_cells line out)
  string(REGEX REPLACE "^\\| *" "" line "${line}")
  string(REGEX REPLACE " *\\|$" "" line "${line}")
  string(REGEX REPLACE " *\\| *" ";" cells "${line}")
  set(${out} "${cells}" PARENT_SCOPE)
endfunction()

# One row of a table as text.
function(plain_text_row headings cells out)
  list(LENGTH cells count)
  list(GET cells 0 first)
  string(LENGTH "${first}" first_length)
  if(count EQUAL 2 AND first_length LESS_EQUAL plain_text_short_cell)
    list(GET cells 1 second)
    set(${out} "${first}  ${second}\n" PARENT_SCOPE)
    return()
  endif()
  set(row "${first}\n")
  math(EXPR last "${count} - 1")
  foreach(column RANGE 1 ${last})
    list(GET cells ${column} cell)
    list(GET headings ${column} heading)
    if(cell STREQUAL "")
    elseif(count EQUAL 2)
      string(APPEND row "    ${cell}\n")
    else()
      string(APPEND row "    ${heading}: ${cell}\n")
    endif()
  endforeach()
  set(${out} "${row}" PARENT_SCOPE)
endfunction()
