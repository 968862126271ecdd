/*
 * Holds the help guide's text as topics, each a title with its paragraphs, and allTopics returns
 * the seven of them in the order the guide shows them. Most of the register window's topic is
 * taken by position from the start screen's paragraphs. Two shared paragraphs, kTipologia and
 * kBarre, appear in more than one topic, so rewording or reordering text in one place changes the
 * others. Every text is a UTF-8 literal decoded with fromUtf8 so that accented letters survive.
 * The guide's layout escapes each paragraph for HTML, so quotes and angle brackets here print as
 * written.
 */
#include "GuideTopics.h"

// Paragraphs are separated by a blank line with CR LF line ends: "A" and "B" give "A\r\n\r\nB". A
// single paragraph comes back unchanged, and an empty list gives an empty string.
QString GuideTopic::body() const { return paragraphs.join("\r\n\r\n"); }

namespace guide {
namespace {

// Used whole in the start screen's list, and from the word "Supponiamo" on at the end of the
// period summary's second paragraph. That word must stay where the example begins, since
// periodSummary finds the cut by searching for it.
const QString kTipologia = QString::fromUtf8(
    "Il campo Tipologia spesa va compilato con molta attenzione, perché da esso dipendono i riepiloghi. "
    "Supponiamo, per esempio, di registrare il pieno di carburante della propria automobile indicando come "
    "tipologia \"Carburante auto\" e l'acquisto di pneumatici nuovi indicando \"Manutenzione auto\". "
    "Indicando nel riepilogo la parola \"auto\" si otterrà il riepilogo di entrambe le spese, mentre "
    "indicando \"Carburante auto\" si otterrà soltanto il riepilogo delle spese di carburante.");

// Used in two places: appended after the pie chart's sentence in monthlyStatistics, and in
// startParagraphs placed first, with the print sentence, led by a space, following it.
const QString kBarre = QString::fromUtf8(
    "L'utente ha la possibilità di visualizzare le stesse statistiche sotto forma di grafico a barre "
    "tridimensionali, facendo clic sull'icona corrispondente presente in basso nella schermata. "
    "Per tornare al grafico a torta basta fare clic sulla relativa icona.");

// The order here matters: registerWindow copies entries by index, so inserting or removing a
// paragraph shifts what that topic shows.
QStringList startParagraphs() {
  // Sixteen paragraphs: index 0 introduces the program, 1 to 11 describe the register window up to
  // printing and exporting, and 12 to 15 cover the local network, running from a removable drive,
  // the first access and a closing note.
  return {
      QString::fromUtf8(
          "Contalia è un software facile e intuitivo studiato per tenere traccia di tutti gli esborsi sostenuti "
          "nel corso dell'anno solare e ottenere riepiloghi per tipologia di spesa. Con Contalia è possibile "
          "sapere, per esempio, quanto si spende per l'automobile, quante tasse si sono pagate in un anno o "
          "quanto denaro se ne va per la spesa alimentare."),
      QString::fromUtf8(
          "L'ambiente per la registrazione delle spese è composto da un elenco nel quale figurano tutti i "
          "prodotti o servizi relativi al conto annuale e da una serie di caselle di testo nelle quali "
          "indicare i dettagli della spesa da registrare."),
      QString::fromUtf8(
          "Ogni scheda permette di registrare informazioni riguardanti il prodotto acquistato o servizio "
          "ricevuto, la data e l'ora della spesa, gli estremi della ricevuta, della fattura o dello scontrino, "
          "la quantità, il prezzo unitario, l'importo totale, l'unità di misura, la tipologia di spesa, il "
          "pagatore, il beneficiario e la modalità di pagamento."),
      QString::fromUtf8(
          "Per assegnare una nuova spesa al conto, l'utente deve premere il pulsante Nuovo, compilare le "
          "caselle dei dettagli e premere il pulsante Salva. L'elenco mostrerà quindi la data, la quantità, il "
          "prezzo unitario, la descrizione e il totale della spesa (prezzo unitario moltiplicato per la "
          "quantità); sotto l'elenco figura il totale generale di tutti gli importi."),
      kTipologia,
      QString::fromUtf8(
          "Per ottenere il riepilogo delle spese sostenute in un periodo dell'anno bisogna fare clic sulla "
          "scritta Visualizza riepilogo spese, indicare la tipologia di spesa e scegliere la data di inizio e "
          "quella di fine intervallo. Il risultato elenca le spese di quella tipologia sostenute "
          "nell'intervallo, con l'importo totale e il numero delle voci, e può essere stampato."),
      QString::fromUtf8(
          "Per richiamare i dati di una spesa in archivio si possono utilizzare le frecce di scorrimento dei "
          "record, che portano alla scheda precedente, alla successiva, alla prima o all'ultima, oppure fare "
          "clic su una spesa dell'elenco."),
      QString::fromUtf8(
          "L'icona del cestino consente di eliminare la scheda della spesa selezionata. Va usata con molta "
          "attenzione, perché i dati eliminati non possono più essere recuperati."),
      QString::fromUtf8(
          "L'applicazione Statistiche consente di visualizzare e stampare grafici statistici sugli esborsi "
          "mensili dell'anno selezionato, sotto forma di grafico a torta oppure di grafico a barre "
          "tridimensionali. Il grafico mostra le spese di ciascun mese arrotondate all'euro."),
      QString::fromUtf8(
          "Per visualizzare i grafici statistici basta fare clic sul pulsante Statistiche e poi sulla scritta "
          "Visualizza grafico. Il grafico a torta è suddiviso in dodici fette, una per ogni mese: più la fetta "
          "è grande, più le spese di quel mese sono elevate."),
      kBarre +
          QString::fromUtf8(" L'icona Stampa consente di stampare il grafico insieme ai dati delle spese mensili."),
      QString::fromUtf8(
          "Il conto delle spese sostenute nell'arco dell'anno solare può essere stampato oppure esportato in "
          "Microsoft Excel. L'esportazione in Word ed Excel consente anche di condividere i dati con chi non "
          "possiede Contalia."),
      QString::fromUtf8(
          "Il software può essere utilizzato anche in una rete locale se si ha necessità di condividere gli "
          "archivi fra più postazioni di lavoro."),
      QString::fromUtf8(
          "Contalia funziona anche su chiavetta USB. L'installazione guidata crea le icone per avviare e per "
          "disinstallare il programma; in alternativa, la cartella del programma installato può essere copiata "
          "su una chiavetta e il programma avviato da lì senza installazione, lanciandone l'eseguibile."),
      QString::fromUtf8(
          "L'accesso al software è protetto da una password scelta dall'utente. Per il primo accesso dopo ogni "
          "installazione si utilizza la parola nuagifosydbukl (da digitare senza virgolette)."),
      QString::fromUtf8(
          "Contalia è quindi il software ideale per aziende e privati cittadini che desiderano tenere "
          "traccia di tutte le spese, con i conti sempre in ordine e i pagamenti aggiornati. Non richiede "
          "praticamente alcun tempo di apprendimento."),
  };
}

}  // namespace

// The start screen shows all sixteen paragraphs, the introduction included.
GuideTopic startScreen() { return {QString::fromUtf8("Uno sguardo a Contalia"), startParagraphs()}; }

GuideTopic registerWindow() {
  // mid(1, 11) takes indices 1 to 11: it drops the introduction and stops before the local network
  // paragraph. With sixteen entries it yields eleven paragraphs, and the exit paragraph added
  // below makes twelve.
  QStringList paragraphs = startParagraphs().mid(1, 11);
  // Appended after the copied slice, so it always comes last.
  paragraphs << QString::fromUtf8(
      "Per uscire dall'ambiente di archiviazione delle spese e tornare nella schermata di partenza del "
      "programma, basta fare clic sull'icona della porta presente in alto a destra.");
  // Built fresh on each call, so a change to startParagraphs shows here too.
  return {QString::fromUtf8("Registrazione delle spese nell'archivio annuale"), paragraphs};
}

// Three paragraphs. The second joins a lead-in sentence ending with a space to the tail of
// kTipologia, so the two read as one paragraph.
GuideTopic periodSummary() {
  return {
      QString::fromUtf8("Riepilogo delle spese sostenute"),
      {QString::fromUtf8(
           "Per ottenere il riepilogo delle spese sostenute in un periodo dell'anno bisogna fare clic sulla "
           "scritta Visualizza riepilogo spese, indicare la tipologia di spesa ed immettere la data di "
           "inizio e quella di fine intervallo. L'estratto conto che si ottiene visualizza un elenco di "
           "tutte le spese sostenute nell'intervallo di tempo prescelto appartenenti alla tipologia "
           "indicata, riportando sia il totale degli esborsi sia il totale delle voci in elenco."),
       QString::fromUtf8(
           "Si tenga presente che, per ottenere riepiloghi accurati delle spese sostenute in un qualsiasi "
           "periodo dell'anno, è necessario compilare il campo Tipologia spesa con molta attenzione. ") +
           kTipologia.mid(kTipologia.indexOf("Supponiamo")),
       QString::fromUtf8("Il riepilogo delle spese sostenute può essere stampato su carta. A tal fine, basta fare clic "
                         "sul pulsante Stampa che appare in calce allo stesso riepilogo.")}};
}

// The second paragraph ends with a space before kBarre, so the bar-chart sentences continue it.
GuideTopic monthlyStatistics() {
  return {
      QString::fromUtf8("Statistiche esborsi mensili"),
      {QString::fromUtf8("L'applicazione Statistiche consente di visualizzare e stampare grafici statistici sugli "
                         "esborsi mensili in base alle spese registrate nell'anno solare selezionato. L'utente può "
                         "scegliere se visualizzare i dati sotto forma di grafico a torta oppure di grafico a barre "
                         "tridimensionali. Il grafico mostra tutti gli esborsi relativi a ciascun mese dell'anno."),
       QString::fromUtf8("Il grafico a torta che appare è suddiviso in dodici fette, ognuna corrispondente a un mese "
                         "dell'anno solare. Più la fetta è grande, più le spese sono maggiori. ") +
           kBarre,
       QString::fromUtf8("L'icona Stampa consente di stampare il grafico visualizzato nella schermata di lavoro "
                         "unitamente ai dati relativi alle spese mensili.")}};
}

// Four paragraphs of its own text, sharing nothing with the start screen.
GuideTopic yearExport() {
  return {
      QString::fromUtf8("Esportazione archivio annuale spese in Microsoft Word ed Excel"),
      {QString::fromUtf8(
           "E' possibile esportare l'archivio annuale delle spese sostenute in un foglio di Microsoft "
           "Excel o in una tabella di Word. A tal fine, basta fare clic sulla scritta Esporta in Excel e, "
           "nella finestra che appare, selezionare l'icona di Word o Excel."),
       QString::fromUtf8("Questa operazione crea in tempo reale un file di Word o di Excel contenente i dati "
                         "dell'archivio."),
       QString::fromUtf8("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli un nome "
                         "qualsiasi."),
       QString::fromUtf8("Come è facile intuire, l'esportazione in Word ed Excel consente anche di condividere i dati "
                         "con chi non possiede Contalia.")}};
}

// The command-line form written here, with the archive first, the data file second and --prova,
// matches the order parse in ImportCommand.cpp expects. The text is a literal, so a change to the
// command's arguments has to be made here by hand.
GuideTopic importWindow() {
  // Four paragraphs: choosing the file and reading each row's state, setting the columns and
  // options, importing and the remembered choices, and the command line.
  return {
      QString::fromUtf8("Importazione di un estratto conto o di un foglio di calcolo"),
      {QString::fromUtf8(
           "Le spese di un estratto conto della banca, della carta di credito o di un foglio di calcolo (file .csv, "
           ".txt, .xlsx o .ods) si aggiungono all'archivio aperto con il pulsante Importa della schermata di lavoro "
           "(Ctrl+I). Nella finestra che appare si sceglie il file; ogni sua riga compare con la scheda che "
           "diventerebbe e con il suo stato: da importare, già presente nell'archivio, entrata o rimborso, di un "
           "altro anno, con un testo tagliato alla lunghezza del campo, oppure rifiutata con i suoi motivi."),
       QString::fromUtf8(
           "Sopra l'elenco, per ogni colonna del file si indica il campo della scheda che riempie, oppure \"non "
           "importare\"; si indicano anche la tipologia delle righe che non ne hanno una, il segno con cui il file "
           "riporta le spese e il separatore dei decimali. Ogni modifica rilegge subito le righe. Le righe da "
           "importare sono spuntate; una riga già presente si può spuntare per importarla comunque (Spazio)."),
       QString::fromUtf8(
           "Il pulsante Importa (Ctrl+Invio) aggiunge tutte le schede spuntate in una sola scrittura; l'elenco "
           "mostra la prima scheda nuova. Le scelte fatte sono ricordate, in base alle intestazioni del file, nel "
           "file importazioni.txt della cartella del programma: il prossimo estratto della stessa banca si apre "
           "con le stesse scelte."),
       QString::fromUtf8(
           "Dalla riga di comando: contalia-cli importa ANNO.rsa FILE, con --prova per vedere ogni riga senza "
           "modificare l'archivio. Il comando usa le scelte ricordate per le stesse intestazioni.")}};
}

// The journal's file name pattern and its limit of 500 changes are written out as text, not taken
// from any constant, so they must be kept in step with the journal by hand.
GuideTopic undoChanges() {
  // Three paragraphs: what the journal records, how to undo the last change or a chosen one, and
  // when an undo is refused.
  return {QString::fromUtf8("Annullare una modifica"),
          {QString::fromUtf8(
               "Ogni modifica dell'archivio annuale (una scheda nuova, modificata o eliminata, un'importazione) è "
               "registrata nel giornale delle modifiche, un file accanto all'archivio con lo stesso nome seguito da "
               ".giornale (per esempio 2026.rsa.giornale), insieme al momento, alla postazione e alle schede prima "
               "e dopo. Il giornale tiene le ultime 500 modifiche ed è condiviso da tutte le postazioni che usano "
               "la stessa cartella."),
           QString::fromUtf8(
               "L'icona con la freccia all'indietro sopra l'elenco (Ctrl+Alt+Z) annulla l'ultima modifica, dopo "
               "averla descritta: una scheda eliminata torna al suo posto, una scheda modificata riprende il "
               "contenuto di prima, una scheda nuova o tutte le schede di un'importazione vengono tolte. L'icona con "
               "l'orologio (Ctrl+Alt+M) apre la finestra Modifiche recenti, con l'elenco delle modifiche dalla più "
               "recente: il pulsante Annulla questa modifica (Ctrl+Invio) annulla quella scelta."),
           QString::fromUtf8(
               "Una modifica si annulla solo se le schede che ha lasciato sono ancora quelle: se nel frattempo "
               "sono state cambiate o spostate, anche da un'altra postazione, l'archivio non viene toccato e un "
               "messaggio dice quale scheda e quale postazione. Anche l'annullamento è una modifica e si può "
               "annullare a sua volta. Dalla riga di comando: contalia-cli modifiche ANNO.rsa elenca le modifiche, "
               "contalia-cli annulla ANNO.rsa [N] annulla la modifica N o la più recente.")}};
}

// Each call rebuilds every topic, so startParagraphs is built twice, once for the start screen and
// once for the register window.
QList<GuideTopic> allTopics() {
  // The order here is the order in which the guide prints its headings, with the start screen
  // first.
  return {startScreen(), registerWindow(), periodSummary(), monthlyStatistics(),
          yearExport(),  importWindow(),   undoChanges()};
}

}  // namespace guide
