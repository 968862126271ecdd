#!/usr/bin/python3
"""The end-to-end scenario, run by run_e2e.sh inside its private X display
and D-Bus session: login, start screen, a year opened, a card typed and
saved, found again and changed, the statistics, the export to the stand-in
spreadsheet program, a bank's file imported by keyboard alone, a card
deleted and brought back. Every control is found in the AT-SPI tree by its role,
its accessible name and the window it is in; after each step the archive is
read back with contalia-cli. Prints one PASS/FAIL line a step."""
import datetime
import os
import subprocess
import sys
import tempfile
import time
import traceback
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_lib import (StepFailed, application, click, dump, find, find_all, focused, key, shot, text_of,  # noqa: E402
                     type_text, wait_for, window, windows)
import pyatspi  # noqa: E402

PROG = os.path.abspath(sys.argv[1])
YEAR = str(datetime.date.today().year)
ARCHIVE = os.path.join(PROG, YEAR + ".rsa")
CLI = os.path.join(PROG, "contalia-cli")
PASSWORD = "nuagifosydbukl"
OPENED = os.environ["CONTALIA_E2E_OPENED"]

results = []


def archive_rows():
    """The archive's list as the companion prints it, without the total line."""
    if not os.path.exists(ARCHIVE):
        return None
    out = subprocess.run([CLI, "elenco", ARCHIVE], capture_output=True, text=True, check=True).stdout
    return [line for line in out.splitlines() if not line.startswith("TOTALE:")]


def expect_archive(check, what):
    rows = archive_rows()
    if not check(rows):
        raise StepFailed(f"archive: expected {what}, contalia-cli elenco gave {rows!r}")


def step(name):
    def run(body):
        started = time.time()
        try:
            body()
        except Exception as error:
            results.append((name, False))
            path = shot("FAIL-" + name.replace(" ", "_"))
            print(f"FAIL  {name}: {error}\n      screenshot: {path}", flush=True)
            if not isinstance(error, StepFailed):
                traceback.print_exc()
            try:
                for title, node in windows(app):
                    print("      window on screen:", repr(title))
                    print("\n".join("        " + line for line in dump(node)))
            except Exception:
                pass
            raise SystemExit(1)
        results.append((name, True))
        shot(f"{len(results):02d}-" + name.replace(" ", "_"))
        print(f"PASS  {name} ({time.time() - started:.1f} s)", flush=True)
        return body
    return run


def message_box(title_part):
    """A message box, found by its title, answered with Enter."""
    box = window(app, title_part)
    ok = find(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
    click(ok)
    wait_for(f"message box {title_part!r} closed", lambda: not any(title_part in t for t, _ in windows(app)))


def box_named(root, caption):
    """A line edit by the caption that names it (its label's buddy)."""
    return find(root, pyatspi.ROLE_TEXT, caption)


def replace_text(box, text):
    click(box)
    wait_for("focus in box", lambda: box.getState().contains(pyatspi.STATE_FOCUSED), 3)
    key("ctrl+a")
    type_text(text)
    wait_for(f"{text!r} in box {box.name!r}", lambda: text_of(box) == text, 5)


t0 = time.time()
if os.path.exists(ARCHIVE):
    os.remove(ARCHIVE)  # a previous run's archive in this program folder
# The accessibility bus and its registry first: a program started before
# them is, now and then, never on the bus (Qt registers once, at start).
wait_for("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0).childCount >= 0, 20)
print(f"      accessibility registry up after {time.time() - t0:.2f} s")
program = subprocess.Popen([os.path.join(PROG, "contalia")])
app = None


@step("login")
def _():
    global app
    app = wait_for("the program on the accessibility bus", application, 30)
    login = window(app, "Accesso")
    print(f"      login window on the bus after {time.time() - t0:.2f} s")
    password = find(login, pyatspi.ROLE_PASSWORD_TEXT)
    wait_for("focus in the password box", lambda: focused(login) == password, 5)
    type_text(PASSWORD)
    ok = find(login, pyatspi.ROLE_PUSH_BUTTON, "OK")
    wait_for("OK enabled", lambda: ok.getState().contains(pyatspi.STATE_ENABLED), 5)
    key("Return")
    wait_for("login window gone", lambda: not any("Accesso" in t for t, _ in windows(app)))
    expect_archive(lambda rows: rows is None, "no archive yet")


@step("start screen opens the register")
def _():
    start = window(app, "Contalia")
    click(find(start, pyatspi.ROLE_PUSH_BUTTON, "Apri archivio annuale"))
    register = window(app, "Contalia")
    find(register, pyatspi.ROLE_PUSH_BUTTON, "Apri")


@step("year opened")
def _():
    register = window(app, "Contalia")
    year_box = wait_for("year box", lambda: next(
        (n for n in find_all(register, pyatspi.ROLE_TEXT) if (n.name or "").strip().startswith("Indicare un anno")),
        None))
    replace_text(year_box, YEAR)
    click(find(register, pyatspi.ROLE_PUSH_BUTTON, "Apri"))
    find(register, pyatspi.ROLE_LABEL, "Spese sostenute nell'anno " + YEAR)
    expect_archive(lambda rows: rows == [] or rows is None, "an empty year")


CARD = [("Prodotto o servizio:", "Risma carta E2E"), ("Data:", None), ("Ora:", None),
        ("Estremi ricevuta, fattura o scontrino:", "Scontrino 42"), ("Quantità:", "2"),
        ("Prezzo unitario:", "3,50"), ("Importo totale:", "7,00"), ("Unità di misura:", "pz"),
        ("Tipologia spesa:", "Cancelleria"), ("Pagatore:", "Mario Rossi"), ("Beneficiario:", "Cartoleria"),
        ("Modalità di pagamento:", "Contanti")]


@step("card typed by keyboard")
def _():
    register = window(app, "Contalia")
    first = box_named(register, CARD[0][0])
    wait_for("focus in the first box of the card", lambda: focused(register) == first, 5)
    for i, (caption, value) in enumerate(CARD):
        box = wait_for(f"focus in {caption!r}", lambda: (lambda f: f if f is not None and f.name == caption
                                                         else None)(focused(register)), 5)
        if value is not None:
            key("ctrl+a")
            type_text(value)
            wait_for(f"{value!r} in {caption!r}", lambda: text_of(box) == value, 5)
        if i + 1 < len(CARD):
            key("Tab")


@step("card saved")
def _():
    register = window(app, "Contalia")
    click(find(register, pyatspi.ROLE_PUSH_BUTTON, "Salva"))
    message_box("Salvataggio scheda effettuato con successo")
    expect_archive(lambda rows: rows is not None and len(rows) == 1 and "Risma carta E2E" in rows[0],
                   "one row with the card")
    # The list on screen shows the same row as the companion.
    row = archive_rows()[0]
    wait_for("the row in the register's list", lambda: any(
        (n.name or "").split() == row.split() for n in find_all(register, pyatspi.ROLE_LIST_ITEM)), 5)


@step("card found by the search window")
def _():
    register = window(app, "Contalia")
    click(find(register, pyatspi.ROLE_PUSH_BUTTON, "Nuovo"))  # an empty card, so the search must load it
    wait_for("empty card", lambda: text_of(box_named(register, "Prodotto o servizio:")) == "", 5)
    click(find(register, pyatspi.ROLE_PUSH_BUTTON, "Trova"))
    search = window(app, "Ricerca spese in archivio")
    replace_text(box_named(search, "Tipologia spesa:"), "cancell")
    click(find(search, pyatspi.ROLE_PUSH_BUTTON, "Trova"))
    row = wait_for("a found row", lambda: next(
        (n for n in find_all(search, pyatspi.ROLE_LIST_ITEM) if "Risma carta E2E" in (n.name or "")), None))
    click(row, double=True)
    wait_for("search window closed", lambda: not any("Ricerca spese" in t for t, _ in windows(app)))
    wait_for("card loaded", lambda: text_of(box_named(register, "Prodotto o servizio:")) == "Risma carta E2E", 5)


@step("card changed and saved")
def _():
    register = window(app, "Contalia")
    replace_text(box_named(register, "Beneficiario:"), "Cartoleria Centrale")
    click(find(register, pyatspi.ROLE_PUSH_BUTTON, "Salva"))
    message_box("Aggiornamento scheda effettuato con successo")
    expect_archive(lambda rows: rows is not None and len(rows) == 1, "still one row")
    card = subprocess.run([CLI, "scheda", ARCHIVE, "1"], capture_output=True, text=True, check=True).stdout
    if "Cartoleria Centrale" not in card:
        raise StepFailed(f"the changed card is not in the archive: {card!r}")


@step("a day's entry without the mouse")
def _():
    register = window(app, "Contalia")
    key("ctrl+n")
    product = box_named(register, "Prodotto o servizio:")
    wait_for("an empty card, the product box focused",
             lambda: text_of(product) == "" and focused(register) == product, 5)
    type_text("Penne E2E")
    for _ in range(len(CARD)):
        if (focused(register) or product).name == "Tipologia spesa:":
            break
        key("Tab")
    wait_for("focus in the type box", lambda: (focused(register) or product).name == "Tipologia spesa:", 5)
    type_text("Cancelleria")
    key("ctrl+s")
    window(app, "Salvataggio scheda effettuato con successo")
    key("Return")
    wait_for("message box closed", lambda: not any("Salvataggio" in t for t, _ in windows(app)))
    expect_archive(lambda rows: rows is not None and len(rows) == 2 and "Penne E2E" in rows[1], "the second card")
    key("Prior")
    wait_for("card 1 on Page Up", lambda: text_of(product) == "Risma carta E2E", 5)
    key("Next")
    wait_for("card 2 on Page Down", lambda: text_of(product) == "Penne E2E", 5)
    key("ctrl+shift+Delete")
    window(app, "Conferma cancellazione")
    key("Return")
    wait_for("question closed", lambda: not any("Conferma" in t for t, _ in windows(app)))
    expect_archive(lambda rows: rows is not None and len(rows) == 1 and "Risma carta E2E" in rows[0],
                   "the first card alone")


@step("statistics window")
def _():
    register = window(app, "Contalia")
    click(find(register, pyatspi.ROLE_PUSH_BUTTON, "Statistiche"))
    stats = window(app, "Statistiche esborsi mensili anno " + YEAR)
    click(find(stats, pyatspi.ROLE_PUSH_BUTTON, "Visualizza grafico"))
    time.sleep(0.5)
    shot("statistics-chart")
    click(find(stats, pyatspi.ROLE_LABEL, "Esci"))
    wait_for("statistics window closed", lambda: not any("Statistiche" in t for t, _ in windows(app)))
    expect_archive(lambda rows: rows is not None and len(rows) == 1, "still one row")


@step("export to the spreadsheet program")
def _():
    register = window(app, "Contalia")
    click(find(register, pyatspi.ROLE_PUSH_BUTTON, "Esci"))  # back to the start screen
    start = wait_for("start screen", lambda: next(
        (w for t, w in windows(app) if t == "Contalia" and find_all(w, pyatspi.ROLE_PUSH_BUTTON,
                                                                    "Apri archivio annuale")), None))
    click(find(start, pyatspi.ROLE_PUSH_BUTTON, "Apri archivio annuale"))
    register = window(app, "Contalia")
    click(find(register, pyatspi.ROLE_LABEL, "Esporta in Excel"))
    export = window(app, "Esportazione archivio annuale")
    click(find(export, pyatspi.ROLE_LABEL, "Esporta in Excel"))
    opened = wait_for("the stand-in program given a file",
                      lambda: os.path.exists(OPENED) and open(OPENED).read().splitlines(), 20)
    path = opened[-1]
    if not path.endswith(".xltx") or not os.path.isfile(path):
        raise StepFailed(f"the stand-in was given {opened!r}")
    with zipfile.ZipFile(path) as workbook:
        parts = "".join(workbook.read(n).decode("utf-8", "replace") for n in workbook.namelist()
                        if n.startswith("xl/") and n.endswith(".xml"))
    if "Risma carta E2E" not in parts:
        raise StepFailed("the exported workbook does not hold the card")
    print("      exported file:", path)
    click(find(export, pyatspi.ROLE_LABEL, "Esci"))
    wait_for("export window closed", lambda: not any("Esportazione" in t for t, _ in windows(app)))
    expect_archive(lambda rows: rows is not None and len(rows) == 1, "still one row")


@step("a bank file imported by keyboard")
def _():
    register = window(app, "Contalia")
    folder = tempfile.mkdtemp(prefix="contalia-e2e-")
    statement = os.path.join(folder, "estratto.csv")
    with open(statement, "w", encoding="utf-8") as out:
        out.write(f"Data operazione;Descrizione;Importo\n02/01/{YEAR};Farmacia E2E;-12,50\n"
                  f"03/01/{YEAR};Stipendio;1.500,00\n04/01/{YEAR};Libreria E2E;-8,00\n")
    key("Return")  # the year panel, its year box focused: Enter opens the year
    find(register, pyatspi.ROLE_PUSH_BUTTON, "Importa")
    key("ctrl+i")
    window(app, "Scegli il file da importare")
    type_text(statement)
    key("Return")
    importing = window(app, "Importazione spese nell'anno " + YEAR)
    type_box = box_named(importing, "Tipologia delle righe senza:")
    wait_for("focus in the type box", lambda: focused(importing) == type_box, 5)
    type_text("Farmacia")
    shot("import-preview")
    key("ctrl+Return")
    window(app, "Importazione eseguita")
    key("Return")
    wait_for("import window closed", lambda: not any("Importazione" in t for t, _ in windows(app)))
    expect_archive(lambda rows: rows is not None and len(rows) == 3 and "Farmacia E2E" in rows[1]
                   and "Libreria E2E" in rows[2], "the card and the two expenses of the file")
    wait_for("the first new card shown", lambda: text_of(box_named(register, "Prodotto o servizio:")) ==
             "Farmacia E2E", 5)


@step("a card deleted by keyboard and brought back")
def _():
    register = window(app, "Contalia")
    before = archive_rows()
    product = box_named(register, "Prodotto o servizio:")
    # After the import's window and message the keys are the register's again.
    wait_for("the register focused again", lambda: product.getState().contains(pyatspi.STATE_FOCUSED), 5)
    key("ctrl+End")
    wait_for("the last card shown", lambda: text_of(product) == "Libreria E2E", 5)
    key("ctrl+shift+Delete")
    window(app, "Conferma cancellazione")
    key("Return")
    wait_for("question closed", lambda: not any("Conferma" in t for t, _ in windows(app)))
    expect_archive(lambda rows: rows == before[:-1], "the card deleted")
    key("ctrl+alt+z")
    window(app, "Annulla ultima modifica")
    key("Return")
    wait_for("question closed", lambda: not any("Annulla ultima" in t for t, _ in windows(app)))
    expect_archive(lambda rows: rows == before, "the card back in its place")
    wait_for("the card back on screen", lambda: text_of(product) == "Libreria E2E", 5)


program.kill()
program.wait()
print(f"{sum(ok for _, ok in results)}/{len(results)} steps passed in {time.time() - t0:.1f} s")
sys.exit(0 if all(ok for _, ok in results) else 1)
