"""Writes the lines that ./dev bench printed as the Markdown table in docs/benchmarks.md.

    python3 -m tools.bench_table BENCH_OUTPUT PAGE

The table goes between the page's two marker comments; the rest of the page is left as it is.
"""

import argparse
import re
import sys

BEGIN = "<!-- bench table: begin -->"
END = "<!-- bench table: end -->"
# "group: name   measured unit limit L ok": the name may hold spaces and digits, the unit spaces (or be empty).
LINE = re.compile(r"^(?P<group>[^:]+): (?P<name>.*\S)\s+(?P<measured>-?[0-9.]+(?:e[-+]?[0-9]+)?|inf|nan) "
                  r"(?P<unit>\D*?)\s*limit (?P<limit>\S+)\s+(?P<verdict>ok|OVER)$")
# A group that stopped before it reported everything.
FAILED = re.compile(r"^(?P<group>\w+): failed$")


def rows(lines):
    """The table's rows from bench output (its standard output and error together); other lines are skipped."""
    for line in lines:
        failed = FAILED.match(line.rstrip("\n"))
        if failed:
            yield f"| {failed['group']} | (the group stopped with an error) |  |  |  | failed |"
        match = LINE.match(line.rstrip("\n"))
        if match:
            cells = [match["group"], match["name"].replace("|", "\\|"), match["measured"], match["unit"].strip(),
                     match["limit"], match["verdict"]]
            yield "| " + " | ".join(cells) + " |"


def table(lines):
    header = ["| group | target | measured | unit | limit | verdict |", "|---|---|---:|---|---:|---|"]
    return "\n".join(header + list(rows(lines)))


def replace_table(page, new_table):
    """`page` with the text between the markers replaced by `new_table`."""
    start, end = page.find(BEGIN), page.find(END)
    if start < 0 or end < start:
        raise ValueError(f"the page has no {BEGIN} ... {END} markers")
    return page[: start + len(BEGIN)] + "\n" + new_table + "\n" + page[end:]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", help="what ./dev bench printed")
    parser.add_argument("page", help="the Markdown page that holds the table")
    arguments = parser.parse_args(argv)
    with open(arguments.output, encoding="utf-8") as file:
        new_table = table(file)
    with open(arguments.page, encoding="utf-8") as file:
        page = file.read()
    with open(arguments.page, "w", encoding="utf-8") as file:
        file.write(replace_table(page, new_table))
    return 0


if __name__ == "__main__":
    sys.exit(main())
