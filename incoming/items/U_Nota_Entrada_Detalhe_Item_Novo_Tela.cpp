// TF_Nota_Entrada_Detalhe_Item_Novo: the screen's containers and controls, where they sit and which column
// of the item row each one shows. Behaviour is wired by each topic's own routine.

#include <QApplication>
#include <QFontMetrics>
#include <map>

#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Pixels. The same value serves as the left and right inset of a container, as the gap between
// neighbouring cells and as the default first line, so changing it moves almost everything
// CriaTela places.
constexpr int kMargem = 6;
constexpr int kRotulo = 13;   // caption line above an entry
constexpr int kAltura = 19;   // entry height
// 13 + 19 + 1 = 33 pixels, the height of one cell. It also has to hold two stacked check boxes: 16
// high, the second starting 17 lower, so 17 + 16 = 33. Changing kRotulo or kAltura means checking
// that sum again.
constexpr int kLinha = kRotulo + kAltura + 1;

// Width in pixels of a caption in the application's default font. TextShowMnemonic leaves the
// ampersand of a shortcut out of the measure, so "&Adiciona" is measured as "Adiciona". A control
// given another font would no longer match the width computed here.
int Largura(const QString& texto) {
    return QFontMetrics(QApplication::font()).size(Qt::TextShowMnemonic, texto).width();
}

// Places the entries of one container left to right, wrapping at its width.
struct Fluxo {
    // Zero until a container is registered through area or set by hand. With zero, no cell passes
    // the width test, so each one after the first at the margin drops to a line of its own.
    int largura = 0;
    // The x and y pair is the top left corner of the next cell, in the container's own
    // coordinates. Setting it before the first entry is placed moves the start of the flow, which
    // CriaTela does for containers that already hold something.
    int x = kMargem;
    int y = kMargem;
    // Height of the tallest cell on the current line, zero while the line is empty. The bottom of
    // the content is therefore y + alturaLinha, the sum used later to size the group boxes.
    int alturaLinha = 0;
    QRect marca;    // a lone check box's cell, which takes a second one below it
    QRect entrada;  // the last entry placed, for the lookup button beside it
    // Reserves a w by h cell at the cursor and returns its rectangle; the caller places the
    // control inside it. In a container 330 wide, cells of 90 start at 6, 102 and 198; the fourth
    // would start at 294 and end at 384, past the limit of 324, so it wraps to x = 6. Calls made
    // in a different order give a different layout.
    QRect Celula(int w, int h) {
        // Both marks are dropped on every new cell, so a check box can only stack under, and a
        // lookup button only attach to, the control placed immediately before it. Callers that
        // want a mark set it again after this call.
        marca = QRect();
        entrada = QRect();
        // The x > kMargem test keeps a cell wider than the container on the line it starts.
        // Without it, such a cell at the left margin would first skip a line for nothing.
        if (x > kMargem && x + w > largura - kMargem) {
            x = kMargem;
            // One pixel separates the lines: after a line of 33-pixel cells that began at y = 6,
            // the next begins at 40. A taller memo on the line pushes the next one down by its own
            // height.
            y += alturaLinha + 1;
            alturaLinha = 0;
        }
        QRect r(x, y, w, h);
        x += w + kMargem;
        alturaLinha = std::max(alturaLinha, h);
        return r;
    }
};

}  // namespace

// Builds the whole screen in stages: containers first, then their entries in reading order, then
// what depends on finished positions, such as radio groups, group heights and the active pages.
// cbTipoAplicacao must exist before the call, since it is only moved to a new parent here. The
// bound controls are given the address of DS_Item. Each control is created with this form as its
// first argument and stored in a member that the other routines use.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaTela() {
    // One cursor per container, alive only during this call. Lambdas keep references into the map
    // while others add entries; that works because std::map does not move its elements on
    // insertion. A container with unstable references, such as a vector, would break them.
    std::map<ui::Control*, Fluxo> fluxos;
    // Caption label of each entry created with a non-empty caption, so RotuloDe can find it again
    // and give it the name other routines use.
    std::map<ui::Control*, ui::Label*> rotulos;
    // Starts, or restarts, the cursor of a container. The width is passed in instead of read from
    // the control, because tab sheets and aligned panels get their size from their parent and not
    // from a SetBounds here.
    auto area = [&](ui::Control* c, int largura, int topo = kMargem) {
        Fluxo f;
        f.largura = largura;
        f.y = topo;
        fluxos[c] = f;
    };
    auto rotulo = [&](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, kRotulo);
        return l;
    };
    // An entry with its caption above it; the caption label is named after the entry.
    auto comRotulo = [&](ui::Control* pai, ui::Control* c, const QString& nome, const QString& texto, int w) {
        const int largura = std::max(w, texto.isEmpty() ? 0 : Largura(texto) + 4);
        const QRect r = fluxos[pai].Celula(largura, kLinha);
        if (!texto.isEmpty()) rotulos[c] = rotulo(pai, QStringLiteral("lbl") + nome, texto, r.x(), r.y(), largura);
        // The entry drops by kRotulo even when it has no caption, which keeps it level with the
        // captioned entries on the same line.
        c->SetBounds(r.x(), r.y() + kRotulo, w, kAltura);
        // Recorded after Celula, which has just cleared it. Botao reads it to attach a lookup
        // button, so that button has to be created right after its entry.
        fluxos[pai].entrada = QRect(r.x(), r.y() + kRotulo, w, kAltura);
    };
    // Entry tied to one column of the item row. The name given here is the component name and
    // matches the member it is stored in, so both should change together.
    auto Edita = [&](ui::Control* pai, const char* nome, const QString& coluna, const QString& texto) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), pai);
        e->Bind(&DS_Item, coluna);
        comRotulo(pai, e, QLatin1String(nome), texto, 90);
        return e;
    };
    // Same look as Edita but with no data source: what it shows must be filled and read by code,
    // and nothing typed in it reaches the item row by itself.
    auto EditaLivre = [&](ui::Control* pai, const char* nome, const QString& texto) {
        auto* e = new ui::Edit(this, QLatin1String(nome), pai);
        comRotulo(pai, e, QLatin1String(nome), texto, 90);
        return e;
    };
    // Display-only text, for values the user does not type here, mostly the description belonging
    // to a code entry to its left. It goes through comRotulo like an entry, so a lookup button
    // created next would attach to it.
    auto Texto = [&](ui::Control* pai, const char* nome, const QString& coluna, const QString& texto) {
        auto* t = new ui::DBText(this, QLatin1String(nome), pai);
        t->Bind(&DS_Item, coluna);
        comRotulo(pai, t, QLatin1String(nome), texto, 110);
        return t;
    };
    // Taller than the other entries, so it books its cell itself: 33 + 20 = 53 pixels, of which 13
    // are caption and 39 are memo. The entry mark stays empty, so a lookup button created next
    // gets a cell of its own. The caption gets the memo's 170 pixels and does not widen the cell.
    auto Memo = [&](ui::Control* pai, const char* nome, const QString& coluna, const QString& texto) {
        auto* t = new ui::DBMemo(this, QLatin1String(nome), pai);
        t->Bind(&DS_Item, coluna);
        const QRect r = fluxos[pai].Celula(170, kLinha + 20);
        if (!texto.isEmpty()) rotulos[t] = rotulo(pai, QStringLiteral("lbl") + QLatin1String(nome), texto, r.x(), r.y(), 170);
        t->SetBounds(r.x(), r.y() + kRotulo, 170, kAltura + 20);
        return t;
    };
    // Binds only the item column. The list to choose from is a separate matter: for
    // DBLookupComboBox1 its source, key field and list field are set further down.
    auto Lista = [&](ui::Control* pai, const char* nome, const QString& coluna, const QString& texto) {
        auto* c = new ui::DBLookupComboBox(this, QLatin1String(nome), pai);
        c->Bind(&DS_Item, coluna);
        comRotulo(pai, c, QLatin1String(nome), texto, 110);
        return c;
    };
    auto Combo = [&](ui::Control* pai, const char* nome, const QString& coluna, const QString& texto) {
        auto* c = new ui::DBComboBox(this, QLatin1String(nome), pai);
        c->Bind(&DS_Item, coluna);
        comRotulo(pai, c, QLatin1String(nome), texto, 90);
        return c;
    };
    // Takes no cell and sets no bounds, unlike the other helpers. Whoever creates a group here
    // must also give it its items, their values and a position, which is done after all entries
    // exist.
    auto Opcoes = [&](ui::Control* pai, const char* nome, const QString& coluna, const QString& texto) {
        auto* g = new ui::DBRadioGroup(this, QLatin1String(nome), pai);
        g->SetCaption(texto);
        g->Bind(&DS_Item, coluna);
        return g;
    };
    auto Marca = [&](ui::Control* pai, const char* nome, const QString& coluna, const QString& texto) {
        auto* c = new ui::DBCheckBox(this, QLatin1String(nome), pai);
        c->SetCaption(texto);
        // Every column shown by a check box of this screen holds "1" for checked and "0" for
        // unchecked. Code that writes these columns must use the same two values for the box to
        // show the right state.
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        c->Bind(&DS_Item, coluna);
        // 26 pixels on top of the caption for the box itself and its spacing.
        const int w = Largura(texto) + 26;
        Fluxo& f = fluxos[pai];
        // The second box stacks only if it fits to the right from the first one's x. In gbEstoque
        // the width is 40, so the limit is 34 and no caption with its 26 extra pixels fits; that
        // is why the boxes there stay one per line although they are created in a row.
        if (!f.marca.isNull() && f.marca.x() + w <= f.largura - kMargem) {
            // Two check boxes share one cell, one above the other.
            c->SetBounds(f.marca.x(), f.marca.y() + 17, w, 16);
            // A lower box wider than the upper one reaches past the cell, so the cursor moves to
            // clear it. The max keeps the cursor where it was when the lower one is narrower.
            f.x = std::max(f.x, f.marca.x() + w + kMargem);
            // The cell is full now; a third check box in a row opens a new cell.
            f.marca = QRect();
            return c;
        }
        // A full-height cell for a 16-pixel box: the lower half stays free for a second one.
        // Celula clears the mark, so it is set after the call.
        const QRect r = f.Celula(w, kLinha);
        c->SetBounds(r.x(), r.y(), w, 16);
        f.marca = r;
        return c;
    };
    // An empty text means a lookup button, shown as "..." and entry-sized; any other text means a
    // tool button 23 high. The text therefore decides the placing too: a captioned button such as
    // b_Calcular gets its own cell even right after an entry.
    auto Botao = [&](ui::Control* pai, const char* nome, const QString& texto) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pai);
        b->SetCaption(texto.isEmpty() ? QStringLiteral("...") : texto);
        const int w = std::max(23, Largura(b->Caption()) + 14);
        Fluxo& f = fluxos[pai];
        // A lookup button sits beside its entry, a tool button in its bar.
        if (texto.isEmpty() && !f.entrada.isNull() && f.entrada.right() + 2 + w <= f.largura - kMargem) {
            // QRect::right() is the last pixel inside, so adding 2 leaves one free pixel. An entry
            // at x = 6 and 90 wide has right() = 95 and its button starts at 97. With a button 23
            // wide the cursor moves to at least 97 + 23 + 6 = 126.
            b->SetBounds(f.entrada.right() + 2, f.entrada.y(), w, kAltura);
            f.x = std::max(f.x, f.entrada.right() + 2 + w + kMargem);
            // The entry has its button; a second lookup button created next falls through to a
            // cell of its own instead of landing on the first.
            f.entrada = QRect();
            return b;
        }
        // Reached by tool buttons and by lookup buttons with no entry to attach to or no room
        // beside it. The lookup button then drops by kRotulo to stay level with the entries, while
        // a tool button sits at the top of its 25-pixel cell.
        const QRect r = f.Celula(w, texto.isEmpty() ? kLinha : 25);
        b->SetBounds(r.x(), r.y() + (texto.isEmpty() ? kRotulo : 0), w, texto.isEmpty() ? kAltura : 23);
        return b;
    };
    // Free-standing label, not the caption of an entry. With an empty text it still reserves 160
    // pixels, as room for a caption set later; otherwise at least 12. The extra 3 pixels lower it
    // toward the middle of the entries beside it.
    auto Rotulo = [&](ui::Control* pai, const char* nome, const QString& texto) {
        const int w = std::max(12, Largura(texto) + 4);
        const QRect r = fluxos[pai].Celula(texto.isEmpty() ? 160 : w, kLinha);
        return rotulo(pai, QLatin1String(nome), texto, r.x(), r.y() + kRotulo + 3, texto.isEmpty() ? 160 : w);
    };
    // Gives the caption label of an entry the name other routines know it by, replacing the
    // automatic "lbl" one. The entry must have been created with a non-empty caption: rotulos has
    // no label for the others, and the lookup would yield a null pointer.
    auto RotuloDe = [&](ui::Control* c, const char* nome) {
        ui::Label* l = rotulos[c];
        l->SetName(QLatin1String(nome));
        return l;
    };
    // Takes no cell: client alignment gives the grid the room left by the aligned panels of its
    // parent.
    auto Grade = [&](ui::Control* pai, const char* nome) {
        auto* g = new ui::DBGrid(this, QLatin1String(nome), pai);
        g->SetAlign(ui::alClient);
        return g;
    };
    // The grid shows its rows through a separate view attached to a level. The view's name is the
    // grid's name plus "DBTableView1"; CriaTela later looks the views up by exactly that text, so
    // the suffix must stay the same in both places.
    auto GradeCx = [&](ui::Control* pai, const char* nome) {
        auto* g = new ui::cxGrid(this, QLatin1String(nome), pai);
        g->SetAlign(ui::alClient);
        auto* visao = new ui::GridTableView(this, QLatin1String(nome) + QStringLiteral("DBTableView1"));
        g->Levels()->Add(QLatin1String(nome) + QStringLiteral("Level1"))->SetGridView(visao);
        return g;
    };
    // Fixed-position panel without border or caption. The caption is emptied explicitly so that no
    // text is painted behind the entries.
    auto painel = [&](ui::Control* pai, const QString& nome, int x, int y, int w, int h) {
        auto* p = new ui::Panel(this, nome, pai);
        p->SetBevelOuter(ui::bvNone);
        p->SetCaption(QString());
        p->SetBounds(x, y, w, h);
        area(p, w);
        return p;
    };
    // The flow starts at 16 instead of 6 to keep the first line clear of the group's own caption.
    // The height given here is provisional for the groups on the ICMS, monophasic and ICMS ST
    // tabs, which are resized once filled.
    auto grupo = [&](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int w, int h) {
        auto* g = new ui::GroupBox(this, nome, pai);
        g->SetCaption(texto);
        g->SetBounds(x, y, w, h);
        area(g, w, 16);
        return g;
    };
    // Leaves size and alignment to the caller, and registers no cursor, since entries go on the
    // tab sheets.
    auto paginas = [&](ui::Control* pai, const QString& nome) {
        auto* p = new ui::PageControl(this, nome, pai);
        return p;
    };
    // Tabs show in the order they are created, so the order of these calls is the order on screen.
    // The width passed is the one entries wrap at; the sheet's real size comes from its page
    // control.
    auto aba = [&](ui::PageControl* pc, const QString& nome, const QString& texto, int largura) {
        auto* t = new ui::TabSheet(this, nome, pc);
        t->SetCaption(texto);
        area(t, largura);
        return t;
    };

    SetCaption(QStringLiteral("Detalhes Item Entrada"));
    SetBorderStyle(ui::bsSingle);
    SetClientWidth(1018);
    // Of these 671 pixels the upper panel takes 448, leaving 223 for the lower page control, which
    // fills the remainder. Making one taller shrinks the other unless the form grows as well.
    SetClientHeight(671);

    // Upper panel: code and values on the left, taxes in the middle, stock on the right.
    pnlSuperior = new ui::Panel(this, QStringLiteral("pnlSuperior"), this);
    pnlSuperior->SetBevelOuter(ui::bvNone);
    pnlSuperior->SetCaption(QString());
    pnlSuperior->SetAlign(ui::alTop);
    pnlSuperior->SetHeight(448);
    // The left column adds up: 46 + 46 + 66 + 290 = 448, the height of pnlSuperior, and the two
    // half panels, 165 + 165, match the width of 330. The next columns start at 334 and 868, 4
    // pixels after the previous one ends.
    pnlCodigoProduto = painel(pnlSuperior, QStringLiteral("pnlCodigoProduto"), 0, 0, 330, 46);
    pnlFabricante = painel(pnlSuperior, QStringLiteral("pnlFabricante"), 0, 46, 165, 46);
    pnlNotaSaida = painel(pnlSuperior, QStringLiteral("pnlNotaSaida"), 165, 46, 165, 46);
    pnlAplicacaoDireta = painel(pnlSuperior, QStringLiteral("pnlAplicacaoDireta"), 0, 92, 330, 66);
    pnlValores = painel(pnlSuperior, QStringLiteral("pnlValores"), 0, 158, 330, 290);
    // This check box already exists when the screen is built, so it is moved into the panel
    // instead of being created by a helper.
    cbTipoAplicacao->SetParent(pnlAplicacaoDireta);
    {
        const int w = Largura(cbTipoAplicacao->Caption()) + 26;
        cbTipoAplicacao->SetBounds(kMargem, kMargem + kRotulo, w, 17);
        // The box was placed by hand, so its cell is reserved here and the result ignored. Without
        // this call the cursor would still be at the margin and DBMemo1 would land on top of the
        // box.
        fluxos[pnlAplicacaoDireta].Celula(w, kLinha);
    }
    gbTributacao = grupo(pnlSuperior, QStringLiteral("gbTributacao"), QStringLiteral("Tributação"), 334, 0, 530, 448);
    gbEstoque = grupo(pnlSuperior, QStringLiteral("gbEstoque"), QStringLiteral("Estoque"), 868, 0, 146, 448);
    // With a limit of 34, any cell after the first wraps. The seven entries of the group start at
    // 16, 50, 84, 118, 152, 186 and 220, 34 pixels apart.
    fluxos[gbEstoque].largura = 40;  // one entry a line

    // The nine tax tabs, in this order.
    PageControl4 = paginas(gbTributacao, QStringLiteral("PageControl4"));
    // The 96 pixels above leave room for two lines of entries in the group: they start at 16 and
    // 50, and the second ends at 83. A third line would run under the tabs.
    PageControl4->SetBounds(4, 96, 522, 348);
    // Ten less than the page control's 522, as allowance for its frame.
    const int t = 512;
    tsICMS = aba(PageControl4, QStringLiteral("tsICMS"), QStringLiteral("ICMS"), t);
    TbS_TributacaoMonofasica = aba(PageControl4, QStringLiteral("TbS_TributacaoMonofasica"), QStringLiteral("Tributação Monofásica"), t);
    tsICMSST = aba(PageControl4, QStringLiteral("tsICMSST"), QStringLiteral("ICMS ST"), t);
    tsIPI = aba(PageControl4, QStringLiteral("tsIPI"), QStringLiteral("IPI"), t);
    tsPISCOFINS = aba(PageControl4, QStringLiteral("tsPISCOFINS"), QStringLiteral("PIS/COFINS"), t);
    tsISS = aba(PageControl4, QStringLiteral("tsISS"), QStringLiteral("ISS"), t);
    tsIVA = aba(PageControl4, QStringLiteral("tsIVA"), QStringLiteral("IVA"), t);
    tbDifal = aba(PageControl4, QStringLiteral("tbDifal"), QStringLiteral("DIFAL"), t);
    tbPrevidencia = aba(PageControl4, QStringLiteral("tbPrevidencia"), QStringLiteral("Previdência"), t);
    // Left and width set here are final; top and height of both groups are recomputed after the
    // tab's entries are in place, because how many lines those take depends on the font.
    gbDiferencialAliquota = grupo(tsICMS, QStringLiteral("gbDiferencialAliquota"), QStringLiteral("Diferencial de Alíquota"), 4, 128, 250, 172);
    GPObsIcms = grupo(tsICMS, QStringLiteral("GPObsIcms"), QStringLiteral("Observação dos Livros"), 258, 128, 254, 172);
    GB_SujeitoRetencao = grupo(TbS_TributacaoMonofasica, QStringLiteral("GB_SujeitoRetencao"), QStringLiteral("ICMS sujeito a Retenção"), 4, 4, 504, 150);
    GB_RetidoAnteriormente = grupo(TbS_TributacaoMonofasica, QStringLiteral("GB_RetidoAnteriormente"), QStringLiteral("ICMS Retido Anteriormente"), 4, 158, 504, 110);
    gbAproveitamentoCredito = grupo(tsICMSST, QStringLiteral("gbAproveitamentoCredito"), QStringLiteral("Aproveitamento de Crédito"), 4, 4, 504, 100);
    gbSemAproveitamentoCredito = grupo(tsICMSST, QStringLiteral("gbSemAproveitamentoCredito"), QStringLiteral("Sem Aproveitamento de Crédito"), 4, 108, 504, 100);
    // Starts the tab's own entries below the two groups: the lower one ends at 108 + 100 = 208,
    // plus 4. The groups change height later, so the check box placed from here is moved again
    // then.
    fluxos[tsICMSST].y = 212;
    // Three blocks stacked down the tab, with 2 pixels between them: the panel ends at 90, the
    // inner page control runs from 92 to 252, and the totals panel starts at 254.
    pnlPrevClient = painel(tbPrevidencia, QStringLiteral("pnlPrevClient"), 0, 0, 512, 90);
    pgctrlPrevidRetencoes = paginas(tbPrevidencia, QStringLiteral("pgctrlPrevidRetencoes"));
    pgctrlPrevidRetencoes->SetBounds(4, 92, 504, 160);
    tbPrincipal = aba(pgctrlPrevidRetencoes, QStringLiteral("tbPrincipal"), QStringLiteral("Retenção Principal"), 494);
    tbAdicional = aba(pgctrlPrevidRetencoes, QStringLiteral("tbAdicional"), QStringLiteral("Retenção Adicional"), 494);
    pnlTotalPrev = painel(tbPrevidencia, QStringLiteral("pnlTotalPrev"), 0, 254, 512, 46);

    // The lower page control: four tabs, in this order.
    PageControl1 = paginas(this, QStringLiteral("PageControl1"));
    PageControl1->SetAlign(ui::alClient);
    const int l = 1008;
    TabSheet2 = aba(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Distribuição Financeira"), l);
    tsLoteValidade = aba(PageControl1, QStringLiteral("tsLoteValidade"), QStringLiteral("Lote Validade"), l);
    TabSheet1 = aba(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Patrimônio"), l);
    // Called after three tabs have been added so that the import page comes fourth. The lines
    // below add tabs to pgcImportacao and entries to the declaration and values tabs, and later
    // read the positions of DBEdit66 and edtExportador, so all of these must exist from this point
    // on.
    CriaPaginaImportacao();
    // Button bar across the top of its parent. Its flow starts at 3, and a tool button's 25-pixel
    // cell ends at 28, inside the 30 of the bar.
    auto barra = [&](ui::Control* pai, const QString& nome) {
        auto* p = new ui::Panel(this, nome, pai);
        p->SetBevelOuter(ui::bvNone);
        p->SetCaption(QString());
        p->SetAlign(ui::alTop);
        p->SetHeight(30);
        area(p, 1000, 3);
        return p;
    };
    Panel2 = barra(TabSheet2, QStringLiteral("Panel2"));
    Panel5 = barra(TabSheet2, QStringLiteral("Panel5"));
    // Taller than a plain bar because it holds a captioned entry: the flow starts at 3 and one
    // cell ends at 36, which 30 would cut off.
    Panel5->SetHeight(44);
    pnlLoteBotoes = barra(tsLoteValidade, QStringLiteral("pnlLoteBotoes"));
    pnlBem = new ui::Panel(this, QStringLiteral("pnlBem"), TabSheet1);
    pnlBem->SetBevelOuter(ui::bvNone);
    pnlBem->SetCaption(QString());
    pnlBem->SetAlign(ui::alLeft);
    pnlBem->SetWidth(480);
    // The width is repeated for the flow and has to follow SetWidth: entries wrap at this number,
    // not at the panel's edge. The same holds for pnlCiap and its 250.
    area(pnlBem, 480, 2);
    pcPatrimonio = paginas(TabSheet1, QStringLiteral("pcPatrimonio"));
    pcPatrimonio->SetAlign(ui::alClient);
    // What the 480-pixel panel leaves of the page's 1008 is 528; the flow uses a little less to
    // allow for the frame. The nested location tabs lose another 10.
    const int s = 520;
    tsSeriePlaca = aba(pcPatrimonio, QStringLiteral("tsSeriePlaca"), QStringLiteral("Série e Placa (Registro)"), s);
    tsDepreciacao = aba(pcPatrimonio, QStringLiteral("tsDepreciacao"), QStringLiteral("Depreciação"), s);
    tsLocalizacao = aba(pcPatrimonio, QStringLiteral("tsLocalizacao"), QStringLiteral("Localização"), s);
    tsCiap = aba(pcPatrimonio, QStringLiteral("tsCiap"), QStringLiteral("CIAP"), s);
    tsComplemento = aba(pcPatrimonio, QStringLiteral("tsComplemento"), QStringLiteral("Complemento"), s);
    TabSheet7 = aba(pcPatrimonio, QStringLiteral("TabSheet7"), QStringLiteral("Agregado"), s);
    pgcLocalizacao = paginas(tsLocalizacao, QStringLiteral("pgcLocalizacao"));
    pgcLocalizacao->SetAlign(ui::alClient);
    TabSheet9 = aba(pgcLocalizacao, QStringLiteral("TabSheet9"), QStringLiteral("Objeto Custo"), 510);
    tsLocalizacaoGeral = aba(pgcLocalizacao, QStringLiteral("tsLocalizacaoGeral"), QStringLiteral("Geral"), 510);
    pnlLocalizacaoObjetoBotoes = barra(TabSheet9, QStringLiteral("pnlLocalizacaoObjetoBotoes"));
    PnlLocalizacaoObjetoGeral = new ui::Panel(this, QStringLiteral("PnlLocalizacaoObjetoGeral"), tsLocalizacaoGeral);
    PnlLocalizacaoObjetoGeral->SetBevelOuter(ui::bvNone);
    PnlLocalizacaoObjetoGeral->SetCaption(QString());
    PnlLocalizacaoObjetoGeral->SetAlign(ui::alClient);
    area(PnlLocalizacaoObjetoGeral, 510, 0);
    pnlCiap = new ui::Panel(this, QStringLiteral("pnlCiap"), tsCiap);
    pnlCiap->SetBevelOuter(ui::bvNone);
    pnlCiap->SetCaption(QString());
    pnlCiap->SetAlign(ui::alLeft);
    pnlCiap->SetWidth(250);
    area(pnlCiap, 250, 0);
    tsIntermediador = aba(pgcImportacao, QStringLiteral("tsIntermediador"), QStringLiteral("Intermediador"), l);
    tsAdicao = aba(pgcImportacao, QStringLiteral("tsAdicao"), QStringLiteral("Adição"), l);
    pnlAdicaoBotoes = barra(tsAdicao, QStringLiteral("pnlAdicaoBotoes"));
    // The two import tabs come from elsewhere and have no cursor yet, so the first access creates
    // one with width zero. The width must be set along with the start: with it left at zero, the
    // first cell at x = 480 would fail the width test and wrap to x = 6, y = 69, over the existing
    // entries. A later wrap returns to the left margin as well.
    fluxos[tsDeclaracaoImportacao].y = 68;
    fluxos[tsDeclaracaoImportacao].x = 480;
    fluxos[tsDeclaracaoImportacao].largura = l;
    fluxos[tsValoresImportacao].x = 470;
    fluxos[tsValoresImportacao].largura = l;

    // From here on, the order of the calls is the layout. Each lookup button follows its entry
    // directly, and a text without caption after it shows the description of the code. Inserting a
    // control between an entry and its button detaches the button.
    DBEdit1 = Edita(pnlCodigoProduto, "DBEdit1", QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Código Produto"));
    b_material = Botao(pnlCodigoProduto, "b_material", QString());
    DBEditNomeMaterial = Edita(pnlCodigoProduto, "DBEditNomeMaterial", QStringLiteral("NOME_MATERIAL"), QStringLiteral("Descrição"));
    Edit1 = EditaLivre(pnlFabricante, "Edit1", QStringLiteral("Código Fabricante"));
    edtNotaRemessa = Edita(pnlNotaSaida, "edtNotaRemessa", QStringLiteral("NOTA_REMESSA"), QStringLiteral("Nota Remessa"));
    btnNotaRemessa = Botao(pnlNotaSaida, "btnNotaRemessa", QString());
    DBMemo1 = Memo(pnlAplicacaoDireta, "DBMemo1", QStringLiteral("DETALHES"), QStringLiteral("Detalhes"));
    DBEdit11 = Edita(pnlValores, "DBEdit11", QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("Almoxarifado"));
    b_almoxarifado = Botao(pnlValores, "b_almoxarifado", QString());
    DBTextAlmoxarifado = Texto(pnlValores, "DBTextAlmoxarifado", QStringLiteral("NOME_ALMOXARIFADO"), QString());
    DBEdit19 = Edita(pnlValores, "DBEdit19", QStringLiteral("QUANTIDADE_CAIXA"), QStringLiteral("Quantidade Caixas / Peças"));
    DBEdit13 = Edita(pnlValores, "DBEdit13", QStringLiteral("QUANTIDADE_CONVERSAO"), QStringLiteral("Quantidade Compra"));
    // Bound to the unit code and given no caption, so it reads as the unit of the quantity before
    // it. Its cell is booked at 110 pixels, although the box itself is narrowed to 60 later.
    DBLookupComboBox1 = Lista(pnlValores, "DBLookupComboBox1", QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString());
    DBTxtQdtEstoque = Texto(pnlValores, "DBTxtQdtEstoque", QStringLiteral("QUANTIDADE_UND"), QStringLiteral("Quantidade Estoque"));
    DBTextUnidadeEntrada = Texto(pnlValores, "DBTextUnidadeEntrada", QStringLiteral("DESC_UNIDADE_ENTRADA"), QString());
    DBEdit3 = Edita(pnlValores, "DBEdit3", QStringLiteral("VALOR_UNITARIO_ITEM"), QStringLiteral("Valor Unitário"));
    DBEdit17 = Edita(pnlValores, "DBEdit17", QStringLiteral("VALOR_DESCONTO_ITEM"), QStringLiteral("Desconto"));
    DBEdit12 = Edita(pnlValores, "DBEdit12", QStringLiteral("PERCENTUAL_DESCONTO_ITEM"), QStringLiteral("%"));
    DBEdit14 = Edita(pnlValores, "DBEdit14", QStringLiteral("VALOR_MERCADORIA"), QStringLiteral("Valor Total"));
    DBEdit15 = Edita(pnlValores, "DBEdit15", QStringLiteral("VALOR_IPI"), QStringLiteral("Valor IPI"));
    DBEdit46 = Edita(pnlValores, "DBEdit46", QStringLiteral("VALOR_FRETE"), QStringLiteral("Frete"));
    DBEdit9 = Edita(pnlValores, "DBEdit9", QStringLiteral("DESPESAS_ACESSORIAS"), QStringLiteral("Despesas Acessórias"));
    DBEdit8 = Edita(pnlValores, "DBEdit8", QStringLiteral("DESCONTO_NOTA"), QStringLiteral("Desconto Nota"));
    // These entries belong to the group itself, above the tax tabs, so they stay visible whichever
    // tab is open.
    DBEdit18 = Edita(gbTributacao, "DBEdit18", QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("CFOP"));
    b_cfop = Botao(gbTributacao, "b_cfop", QString());
    DBTextNaturezaOperacao = Texto(gbTributacao, "DBTextNaturezaOperacao", QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString());
    DBEditNCM = Edita(gbTributacao, "DBEditNCM", QStringLiteral("CODIGO_NCM"), QStringLiteral("Código NCM"));
    cbNaoConsideraDesconto = Marca(gbTributacao, "cbNaoConsideraDesconto", QStringLiteral("NAO_CONSIDERA_DESCONTO"), QStringLiteral("Não Considerar Desconto nos Impostos"));
    DBEdit20 = Edita(tsICMS, "DBEdit20", QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QStringLiteral("Sit. Tributária ICMS"));
    b_STributaria = Botao(tsICMS, "b_STributaria", QString());
    DBEdit4 = Edita(tsICMS, "DBEdit4", QStringLiteral("ICMS"), QStringLiteral("Alíquota"));
    Label12 = Rotulo(tsICMS, "Label12", QStringLiteral("%"));
    DBEdit16 = Edita(tsICMS, "DBEdit16", QStringLiteral("REDUCAO_ICMS"), QStringLiteral("Aliquota Redução"));
    DBEdit43 = Edita(tsICMS, "DBEdit43", QStringLiteral("BASE_CALCULO_ICMS"), QStringLiteral("Base Cálculo"));
    chkLiberadaBaseICMS = Marca(tsICMS, "chkLiberadaBaseICMS", QStringLiteral("TRIBUTACAO_ALTERADA_MANUAL"), QStringLiteral("Alterar o valor da base de cálculo"));
    DBEdit44 = Edita(tsICMS, "DBEdit44", QStringLiteral("VALOR_ICMS_NFE"), QStringLiteral("Valor Imposto"));
    chkLiberadoICMS = Marca(tsICMS, "chkLiberadoICMS", QStringLiteral("LIBERADO_VALOR_ICMS_NFE1"), QStringLiteral("Alterar o valor do imposto"));
    edtIcmsDiferido = Edita(tsICMS, "edtIcmsDiferido", QStringLiteral("ICMS_DIFERIDO"), QStringLiteral("ICMS Diferido"));
    Edt_ValorIcmsDestacadoNfe = Edita(tsICMS, "Edt_ValorIcmsDestacadoNfe", QStringLiteral("VALOR_ICMS_DESTACADO_NFE"), QStringLiteral("ICMS Destacado Nota"));
    Edt_AliquotaDesoneracao = Edita(tsICMS, "Edt_AliquotaDesoneracao", QStringLiteral("ALIQUOTA_DESONERACAO"), QStringLiteral("Alíq. Desoneração"));
    Edt_ValorDesoneracao = Edita(tsICMS, "Edt_ValorDesoneracao", QStringLiteral("VALOR_DESONERACAO"), QStringLiteral("Valor Desoneração"));
    // This box and the next are created in a row, the case in which Marca puts the second under
    // the first when it fits. The other boxes of this tab have an entry before and after them and
    // keep a cell each.
    chkLiberadaValorDesoneracao = Marca(tsICMS, "chkLiberadaValorDesoneracao", QStringLiteral("LIBERA_VALOR_DESONERACAO1"), QStringLiteral("Alterar o valor da Desoneração"));
    ckbBaseICMSPauta = Marca(tsICMS, "ckbBaseICMSPauta", QStringLiteral("MODALIDADE_ICMS"), QStringLiteral("Base ICMS Calculada com Pauta"));
    // At a width of 250, two 90-pixel entries fit on a line, at 6 and 102; a third would start at
    // 198 and pass the limit of 244. Longer captions reduce that further, and the group's final
    // height follows from the lines that result.
    DBEditBASEDIFERENCIAL = Edita(gbDiferencialAliquota, "DBEditBASEDIFERENCIAL", QStringLiteral("BASE_DIFERENCIAL_ALIQUOTA"), QStringLiteral("Base Cálculo"));
    chkLiberaBaseDifAliquota = Marca(gbDiferencialAliquota, "chkLiberaBaseDifAliquota", QStringLiteral("LIBERA_BASE_DIF_ALIQUOTA"), QStringLiteral("Alterar a base"));
    Edt_AliquotaEstadoOrigem = Edita(gbDiferencialAliquota, "Edt_AliquotaEstadoOrigem", QStringLiteral("ALIQUOTA_ESTADO_ORIGEM"), QStringLiteral("Alíquota Origem"));
    DBEdit37 = Edita(gbDiferencialAliquota, "DBEdit37", QStringLiteral("ALIQUOTA_ICMS_INTERNO"), QStringLiteral("Aliq. ICMS Interno"));
    DBEdit45 = Edita(gbDiferencialAliquota, "DBEdit45", QStringLiteral("DIFERENCIAL_ALIQUOTA"), QStringLiteral("Diferencial Aliquota"));
    Edt_ValorDiferencialAliquota = Edita(gbDiferencialAliquota, "Edt_ValorDiferencialAliquota", QStringLiteral("VALOR_DIFERENCIAL_ALIQUOTA"), QStringLiteral("Valor Dif. Alíquota"));
    dbCheckImprimeObsLivros = Marca(GPObsIcms, "dbCheckImprimeObsLivros", QStringLiteral("IMPRIME_OBS_LIVROS"), QStringLiteral("Imprime na OBS. dos Livros"));
    DBEditCSTOBS = Edita(GPObsIcms, "DBEditCSTOBS", QStringLiteral("IMPRIME_OBS_CST_ICMS_NOTA"), QStringLiteral("CST Nota"));
    b_cst_obsicms = Botao(GPObsIcms, "b_cst_obsicms", QString());
    DBText20ObsCst = Texto(GPObsIcms, "DBText20ObsCst", QStringLiteral("DESC_CST_OBS_ICMS"), QString());
    DBEditObsAliq = Edita(GPObsIcms, "DBEditObsAliq", QStringLiteral("IMPRIME_OBS_ALIQUOTA_ICMS"), QStringLiteral("Alíquota"));
    DBEditObsAliqRed = Edita(GPObsIcms, "DBEditObsAliqRed", QStringLiteral("IMPRIME_OBS_ALIQUOTA_REDUCAO"), QStringLiteral("Alíquota Redução"));
    DBEditObsBase = Edita(GPObsIcms, "DBEditObsBase", QStringLiteral("IMPRIME_OBS_BASE_CALCULO_ICMS"), QStringLiteral("Base Cálculo"));
    DBEditObsValor = Edita(GPObsIcms, "DBEditObsValor", QStringLiteral("IMPRIME_OBS_VALOR_ICMS"), QStringLiteral("Valor"));
    BEdt_qBCMonoReten = Edita(GB_SujeitoRetencao, "BEdt_qBCMonoReten", QStringLiteral("QBCMONORETEN"), QStringLiteral("Base ICMS Monofásico"));
    CkB_Libera_qBCMonoReten = Marca(GB_SujeitoRetencao, "CkB_Libera_qBCMonoReten", QStringLiteral("LIBERA_QBCMONORETEN"), QStringLiteral("Alterar a base"));
    BEdt_adRemICMSReten = Edita(GB_SujeitoRetencao, "BEdt_adRemICMSReten", QStringLiteral("ADREMICMSRETEN"), QStringLiteral("Valor ad rem"));
    Edt_vICMSMonoReten = Edita(GB_SujeitoRetencao, "Edt_vICMSMonoReten", QStringLiteral("VICMSMONORETEN"), QStringLiteral("Valor ICMS"));
    CkB_LiberavICMSMonoReten = Marca(GB_SujeitoRetencao, "CkB_LiberavICMSMonoReten", QStringLiteral("LIBERA_VICMSMONORETEN"), QStringLiteral("Alterar o valor"));
    Edt_PercentualDestino = Edita(GB_SujeitoRetencao, "Edt_PercentualDestino", QStringLiteral("PERCENTUAL_DESTINO"), QStringLiteral("Percentual Destino"));
    // Gets neither items nor cell here. Both come after the remaining entries of the group have
    // been placed, so the radio group lands below them.
    RdG_MotivoReducaoAdRem = Opcoes(GB_SujeitoRetencao, "RdG_MotivoReducaoAdRem", QStringLiteral("MOTREDADREM"), QStringLiteral("Motivo Redução ad rem"));
    Edt_qBCMonoRet = Edita(GB_RetidoAnteriormente, "Edt_qBCMonoRet", QStringLiteral("QBCMONORET"), QStringLiteral("Base ICMS Monofásico"));
    CkB_LiberaqBCMonoRet = Marca(GB_RetidoAnteriormente, "CkB_LiberaqBCMonoRet", QStringLiteral("LIBERA_QBCMONORET"), QStringLiteral("Alterar a base"));
    Edt_adRemICMSRet = Edita(GB_RetidoAnteriormente, "Edt_adRemICMSRet", QStringLiteral("ADREMICMSRET"), QStringLiteral("Valor ad rem"));
    Edt_vICMSMonoRet = Edita(GB_RetidoAnteriormente, "Edt_vICMSMonoRet", QStringLiteral("VICMSMONORET"), QStringLiteral("Valor ICMS"));
    CkB_LiberavICMSMonoRet = Marca(GB_RetidoAnteriormente, "CkB_LiberavICMSMonoRet", QStringLiteral("LIBERA_VICMSMONORET"), QStringLiteral("Alterar o valor"));
    DbEdtBaseCalculoAproveitamentoICMSST = Edita(gbAproveitamentoCredito, "DbEdtBaseCalculoAproveitamentoICMSST", QStringLiteral("BASE_CALCULO_ICMS_ST"), QStringLiteral("Base Cálculo"));
    DbEdtAliquotaAproveitamentoICMSST = Edita(gbAproveitamentoCredito, "DbEdtAliquotaAproveitamentoICMSST", QStringLiteral("ALIQUOTA_ICMS_ST"), QStringLiteral("Alíquota"));
    DbEdtAliquotaRedAproveitamentoICMSST = Edita(gbAproveitamentoCredito, "DbEdtAliquotaRedAproveitamentoICMSST", QStringLiteral("ALIQUOTA_REDUCAO_ICMS_ST"), QStringLiteral("Alíquota Redução"));
    DbEdtValorAproveitamentoICMSST = Edita(gbAproveitamentoCredito, "DbEdtValorAproveitamentoICMSST", QStringLiteral("VALOR_ICMS_ST"), QStringLiteral("Valor"));
    DBLCBFormatoICMSST = Lista(gbSemAproveitamentoCredito, "DBLCBFormatoICMSST", QStringLiteral("FORMATO_ICMS_ST_RETIDO"), QStringLiteral("Formato"));
    DbEdtBaseCalculoSAproveitamentoICMSST = Edita(gbSemAproveitamentoCredito, "DbEdtBaseCalculoSAproveitamentoICMSST", QStringLiteral("BASE_CALCULO_ICMS_ST_RETIDO"), QStringLiteral("Base Cálculo"));
    DbEdtAliquotaSAproveitamentoICMSST = Edita(gbSemAproveitamentoCredito, "DbEdtAliquotaSAproveitamentoICMSST", QStringLiteral("ALIQUOTA_ICMS_ST_RETIDO"), QStringLiteral("Alíquota"));
    DbEdtAliquotaRedSAproveitamentoICMSST = Edita(gbSemAproveitamentoCredito, "DbEdtAliquotaRedSAproveitamentoICMSST", QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO"), QStringLiteral("Alíquota Redução"));
    DbEdtValorSAproveitamentoICMSST = Edita(gbSemAproveitamentoCredito, "DbEdtValorSAproveitamentoICMSST", QStringLiteral("VALOR_ICMS_ST_RETIDO"), QStringLiteral("Valor"));
    ckbBaseICMSSTPauta = Marca(tsICMSST, "ckbBaseICMSSTPauta", QStringLiteral("MODALIDADE_ICMS_ST"), QStringLiteral("Base ICMS ST Calculada com Pauta"));
    DBEdit38 = Edita(tsIPI, "DBEdit38", QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("Situação Tributária"));
    SpeedButton11 = Botao(tsIPI, "SpeedButton11", QString());
    DBEdit5 = Edita(tsIPI, "DBEdit5", QStringLiteral("IPI"), QStringLiteral("Alíquota"));
    DBEdit47 = Edita(tsIPI, "DBEdit47", QStringLiteral("BASE_CALCULO_IPI"), QStringLiteral("Base Cálculo"));
    DBEdit48 = Edita(tsIPI, "DBEdit48", QStringLiteral("VALOR_IPI_NFE"), QStringLiteral("Valor Imposto"));
    chkLiberadoIPI = Marca(tsIPI, "chkLiberadoIPI", QStringLiteral("LIBERADO_VALOR_IPI_NFE1"), QStringLiteral("Alterar o valor do imposto"));
    DBEdit49 = Edita(tsPISCOFINS, "DBEdit49", QStringLiteral("CODIGO_BASE_CREDITO"), QStringLiteral("Base de Crédito"));
    b_base_credito = Botao(tsPISCOFINS, "b_base_credito", QString());
    DBText14 = Texto(tsPISCOFINS, "DBText14", QStringLiteral("DESCRICAO_BASE_CREDITO"), QString());
    DBEdit50 = Edita(tsPISCOFINS, "DBEdit50", QStringLiteral("CODIGO_TIPO_CREDITO"), QStringLiteral("Tipo de Crédito"));
    b_tipo_credito = Botao(tsPISCOFINS, "b_tipo_credito", QString());
    DBText15 = Texto(tsPISCOFINS, "DBText15", QStringLiteral("DESCRICAO_TIPO_CREDITO"), QString());
    DBEdit51 = Edita(tsPISCOFINS, "DBEdit51", QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), QStringLiteral("Situação Tributária"));
    b_sit_pis_cofins = Botao(tsPISCOFINS, "b_sit_pis_cofins", QString());
    DBEdit52 = Edita(tsPISCOFINS, "DBEdit52", QStringLiteral("BASE_CALCULO_PIS"), QStringLiteral("Base PIS"));
    DBEdit53 = Edita(tsPISCOFINS, "DBEdit53", QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"), QStringLiteral("Alíquota PIS"));
    DBEdit56 = Edita(tsPISCOFINS, "DBEdit56", QStringLiteral("VALOR_PIS_NFE"), QStringLiteral("Valor PIS"));
    chkLiberadoPIS = Marca(tsPISCOFINS, "chkLiberadoPIS", QStringLiteral("LIBERADO_VALOR_PIS_NFE1"), QStringLiteral("Alterar o valor do imposto"));
    Edt_BaseCalculoCofins = Edita(tsPISCOFINS, "Edt_BaseCalculoCofins", QStringLiteral("BASE_CALCULO_COFINS"), QStringLiteral("Base COFINS"));
    DBEdit54 = Edita(tsPISCOFINS, "DBEdit54", QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"), QStringLiteral("Alíquota COFINS"));
    DBEdit57 = Edita(tsPISCOFINS, "DBEdit57", QStringLiteral("VALOR_COFINS_NFE"), QStringLiteral("Valor COFINS"));
    chkLiberadoCOFINS = Marca(tsPISCOFINS, "chkLiberadoCOFINS", QStringLiteral("LIBERADO_VALOR_COFINS_NFE1"), QStringLiteral("Alterar o valor do imposto"));
    DBEdit55 = Edita(tsPISCOFINS, "DBEdit55", QStringLiteral("CREDITO_PRESUMIDO_PIS_COFINS"), QStringLiteral("Crédito Presumido"));
    DBEdit58 = Edita(tsISS, "DBEdit58", QStringLiteral("BASE_CALCULO_ISS"), QStringLiteral("Base Cálculo"));
    DBEdit59 = Edita(tsISS, "DBEdit59", QStringLiteral("ALIQUOTA_ISS"), QStringLiteral("Alíquota"));
    DBEdit60 = Edita(tsISS, "DBEdit60", QStringLiteral("VALOR_ISS"), QStringLiteral("Valor Imposto"));
    chkLiberadoISS = Marca(tsISS, "chkLiberadoISS", QStringLiteral("LIBERADO_VALOR_ISS1"), QStringLiteral("Alterar o valor do imposto"));
    // The IVA tab shares columns with the ICMS tab: this entry uses the same one as DBEdit20, and
    // base, rate and tax value are those of DBEdit43, DBEdit4 and DBEdit44. Both tabs show the
    // same field of the row, so a change in one is a change in the other. Only IVA_INCISO and
    // IVA_CAIXA belong to this tab alone.
    DBEditRubro = Edita(tsIVA, "DBEditRubro", QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QStringLiteral("Rubro"));
    B_Rubro = Botao(tsIVA, "B_Rubro", QString());
    DBEditInciso = Edita(tsIVA, "DBEditInciso", QStringLiteral("IVA_INCISO"), QStringLiteral("Inciso"));
    DBEditCasilla = Edita(tsIVA, "DBEditCasilla", QStringLiteral("IVA_CAIXA"), QStringLiteral("Casilla"));
    DBEditBaseIVA = Edita(tsIVA, "DBEditBaseIVA", QStringLiteral("BASE_CALCULO_ICMS"), QStringLiteral("Base Cálculo"));
    DBEditAliquotaIVA = Edita(tsIVA, "DBEditAliquotaIVA", QStringLiteral("ICMS"), QStringLiteral("Alíquota"));
    DBEditImpostoIVA = Edita(tsIVA, "DBEditImpostoIVA", QStringLiteral("VALOR_ICMS_NFE"), QStringLiteral("Valor Imposto"));
    edtDifaBaseCalcUFTermino = Edita(tbDifal, "edtDifaBaseCalcUFTermino", QStringLiteral("DIFAL_BASE_ICMS_DESTINO"), QStringLiteral("Base Calc. UF Término"));
    edtDifaAliquotaUFDestino = Edita(tbDifal, "edtDifaAliquotaUFDestino", QStringLiteral("DIFAL_ALIQUOTA_ICMS_DESTINO"), QStringLiteral("Alíquota UF Término"));
    edtAliquotaReducaoUfDest = Edita(tbDifal, "edtAliquotaReducaoUfDest", QStringLiteral("DIFAL_ALIQUOTA_REDUCAO_DESTINO"), QStringLiteral("Alíq. Redução UF Término"));
    edtDifaPercentualPartilha = Edita(tbDifal, "edtDifaPercentualPartilha", QStringLiteral("DIFAL_PERCENTUAL_PARTILHA"), QStringLiteral("Percentual Partilha"));
    edtDifaAliquotaInterEstadual = Edita(tbDifal, "edtDifaAliquotaInterEstadual", QStringLiteral("DIFAL_ALIQUOTA_INTERESTADUAL"), QStringLiteral("Alíquota InterEstadual"));
    edtDifaValorICMSInicio = Edita(tbDifal, "edtDifaValorICMSInicio", QStringLiteral("DIFAL_VALOR_ICMS_INICIO"), QStringLiteral("Valor ICMS Início"));
    edtDifaValorICMSDestino = Edita(tbDifal, "edtDifaValorICMSDestino", QStringLiteral("DIFAL_VALOR_ICMS_DESTINO"), QStringLiteral("Valor ICMS Término"));
    edtDifaPercentualPobreza = Edita(tbDifal, "edtDifaPercentualPobreza", QStringLiteral("DIFAL_PERCENTUAL_POBREZA"), QStringLiteral("% Combate Pobreza"));
    edtDifaValorCombatePobreza = Edita(tbDifal, "edtDifaValorCombatePobreza", QStringLiteral("DIFAL_VALOR_COMBATE_POBREZA"), QStringLiteral("Valor Combate Pobreza"));
    b_Calcular = Botao(tbDifal, "b_Calcular", QStringLiteral("Calcular"));
    chkPossuiContribuicao = Marca(pnlPrevClient, "chkPossuiContribuicao", QStringLiteral("PREV_POSSUI_CONTRIBUICAO"), QStringLiteral("Possui Retenção da Contribuição Previdenciária"));
    edtTipoImposto = Edita(pnlPrevClient, "edtTipoImposto", QStringLiteral("CODIGO_TIPO_IMPOSTO"), QStringLiteral("Tipo Imposto"));
    btnTipoImposto = Botao(pnlPrevClient, "btnTipoImposto", QString());
    edtTipoServico = Edita(pnlPrevClient, "edtTipoServico", QStringLiteral("CODIGO_TIPO_SERVICO"), QStringLiteral("Tipo Serviço"));
    btnTipoServico = Botao(pnlPrevClient, "btnTipoServico", QString());
    edtPrevBaseCalculo = Edita(tbPrincipal, "edtPrevBaseCalculo", QStringLiteral("PREV_BASE_CALCULO"), QStringLiteral("Base Cálculo"));
    edtPrincipalAliq = Edita(tbPrincipal, "edtPrincipalAliq", QStringLiteral("PREV_ALIQUOTA"), QStringLiteral("Alíquota"));
    edtPrincipalRetApurada = Edita(tbPrincipal, "edtPrincipalRetApurada", QStringLiteral("PREV_RETENCAO_PRINCIPAL"), QStringLiteral("Retenção Apurada"));
    chkLiberaRetencaoPrincipal = Marca(tbPrincipal, "chkLiberaRetencaoPrincipal", QStringLiteral("LIBERA_RETENCAO_PRINCIPAL"), QStringLiteral("Alterar a retenção"));
    edtPrevRetencaoSubcontratado = Edita(tbPrincipal, "edtPrevRetencaoSubcontratado", QStringLiteral("PREV_RETENCAO_SUBCONTRATADO"), QStringLiteral("Subcontratado"));
    edtPrevProcessoPrincipal = Edita(tbPrincipal, "edtPrevProcessoPrincipal", QStringLiteral("PREV_VALOR_PROCESSO_PRINCIPAL"), QStringLiteral("Valor Processo"));
    // A separate label after the entry, not its caption. The entry's own caption label is named
    // "lbledtPrevProcessoPrincipal", so the two names do not clash.
    lblPrevProcessoPrincipal = Rotulo(tbPrincipal, "lblPrevProcessoPrincipal", QStringLiteral("Processos"));
    edtPrevTotalPrincipal = Edita(tbPrincipal, "edtPrevTotalPrincipal", QStringLiteral("PREV_TOTAL_PRINCIPAL"), QStringLiteral("Total Principal"));
    // At a width of 494 the limit is 488, so up to five 90-pixel entries fit on a line, at 6, 102,
    // 198, 294 and 390. The three bases and three rates therefore do not line up in columns by
    // themselves.
    edtPrevBase15 = Edita(tbAdicional, "edtPrevBase15", QStringLiteral("PREV_BASE_15_ANOS"), QStringLiteral("Base 15 Anos"));
    edtPrevBase20 = Edita(tbAdicional, "edtPrevBase20", QStringLiteral("PREV_BASE_20_ANOS"), QStringLiteral("Base 20 Anos"));
    edtPrevBase25 = Edita(tbAdicional, "edtPrevBase25", QStringLiteral("PREV_BASE_25_ANOS"), QStringLiteral("Base 25 Anos"));
    edtPrevAliquota15 = Edita(tbAdicional, "edtPrevAliquota15", QStringLiteral("PREV_ALIQUOTA_15_ANOS"), QStringLiteral("Alíquota 15 Anos"));
    edtPrevAliquota20 = Edita(tbAdicional, "edtPrevAliquota20", QStringLiteral("PREV_ALIQUOTA_20_ANOS"), QStringLiteral("Alíquota 20 Anos"));
    edtPrevAliquota25 = Edita(tbAdicional, "edtPrevAliquota25", QStringLiteral("PREV_ALIQUOTA_25_ANOS"), QStringLiteral("Alíquota 25 Anos"));
    edtAdicionalApurada = Edita(tbAdicional, "edtAdicionalApurada", QStringLiteral("PREV_RETENCAO_ADICIONAL"), QStringLiteral("Retenção Apurada"));
    chkLiberaRetencaoAdicional = Marca(tbAdicional, "chkLiberaRetencaoAdicional", QStringLiteral("LIBERA_RETENCAO_ADICIONAL"), QStringLiteral("Alterar a retenção"));
    edtPrevProcessoAdicional = Edita(tbAdicional, "edtPrevProcessoAdicional", QStringLiteral("PREV_VALOR_PROCESSO_ADICIONAL"), QStringLiteral("Valor Processo"));
    lblPrevProcessoAdicional = Rotulo(tbAdicional, "lblPrevProcessoAdicional", QStringLiteral("Processos"));
    edtPrevTotalAdicional = Edita(tbAdicional, "edtPrevTotalAdicional", QStringLiteral("PREV_TOTAL_ADICIONAL"), QStringLiteral("Total Adicional"));
    edtPrevTotalGeral = Edita(pnlTotalPrev, "edtPrevTotalGeral", QStringLiteral("PREV_TOTAL_GERAL"), QStringLiteral("Total Retenção"));
    // The sign in each caption says how the tax enters the stock cost: (-) is taken off and (+) is
    // added. The flag itself is the "1" or "0" in the bound column.
    cbIcms = Marca(gbEstoque, "cbIcms", QStringLiteral("CREDITA_ICMS"), QStringLiteral("ICMS (-)"));
    cbIpi = Marca(gbEstoque, "cbIpi", QStringLiteral("CREDITA_IPI"), QStringLiteral("IPI (-)"));
    cbPis = Marca(gbEstoque, "cbPis", QStringLiteral("CREDITA_PIS"), QStringLiteral("PIS (-)"));
    cbCofins = Marca(gbEstoque, "cbCofins", QStringLiteral("CREDITA_COFINS"), QStringLiteral("COFINS (-)"));
    DBCheckBox_IcmsSt = Marca(gbEstoque, "DBCheckBox_IcmsSt", QStringLiteral("CREDITA_ICMS_ST"), QStringLiteral("ICMS ST (+)"));
    cbxDifAliquota = Marca(gbEstoque, "cbxDifAliquota", QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA"), QStringLiteral("DIF (+)"));
    DBEditValorUnitario = Edita(gbEstoque, "DBEditValorUnitario", QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Custo Médio Unitário"));
    // The ampersand marks the shortcut letter and is not counted in the button's width.
    b_add_obj_custo_empenho = Botao(Panel2, "b_add_obj_custo_empenho", QStringLiteral("&Adiciona"));
    b_modify_obj_custo_empenho = Botao(Panel2, "b_modify_obj_custo_empenho", QStringLiteral("&Modifica"));
    b_exc_obj_custo_empenho = Botao(Panel2, "b_exc_obj_custo_empenho", QStringLiteral("&Exclui"));
    btnDespesa = Botao(Panel2, "btnDespesa", QStringLiteral("Despesa"));
    Edit2 = EditaLivre(Panel5, "Edit2", QStringLiteral("Tabela"));
    SpeedButton1 = Botao(Panel5, "SpeedButton1", QString());
    // Created empty on purpose of size: it reserves 160 pixels between the lookup button and
    // "Aplicar" for a text filled in at run time.
    Label29 = Rotulo(Panel5, "Label29", QStringLiteral(""));
    SpeedButton2 = Botao(Panel5, "SpeedButton2", QStringLiteral("Aplicar"));
    cxGridDistribuicao = GradeCx(TabSheet2, "cxGridDistribuicao");
    b_AdicionaLote = Botao(pnlLoteBotoes, "b_AdicionaLote", QStringLiteral("Adiciona"));
    b_ModificaLote = Botao(pnlLoteBotoes, "b_ModificaLote", QStringLiteral("Modifica"));
    b_ExcluiLote = Botao(pnlLoteBotoes, "b_ExcluiLote", QStringLiteral("Exclui"));
    DBGrid2 = Grade(tsLoteValidade, "DBGrid2");
    DBEdit34 = Edita(pnlBem, "DBEdit34", QStringLiteral("CODIGO_BEM_INICIAL"), QStringLiteral("Código do Bem"));
    // Same caption as the entry before it but another column: CODIGO_BEM here, CODIGO_BEM_INICIAL
    // there. The lookup button created next attaches to this one, the last entry placed.
    DBEdit29 = Edita(pnlBem, "DBEdit29", QStringLiteral("CODIGO_BEM"), QStringLiteral("Código do Bem"));
    SpeedButton8 = Botao(pnlBem, "SpeedButton8", QString());
    DBEdit21 = Edita(pnlBem, "DBEdit21", QStringLiteral("DESCRICAO_BEM"), QStringLiteral("Descrição"));
    DBEdit22 = Edita(pnlBem, "DBEdit22", QStringLiteral("ID_CATEGORIA_BEM"), QStringLiteral("Categoria do Bem"));
    SpeedButton3 = Botao(pnlBem, "SpeedButton3", QString());
    DBTextCategoriaBem = Texto(pnlBem, "DBTextCategoriaBem", QStringLiteral("DESC_CATEGORIA_BEM"), QString());
    DBEdit25 = Edita(pnlBem, "DBEdit25", QStringLiteral("CODIGO_MARCA_BEM"), QStringLiteral("Marca"));
    B_Marca = Botao(pnlBem, "B_Marca", QString());
    DBEdit24 = Edita(pnlBem, "DBEdit24", QStringLiteral("CODIGO_MODELO_BEM"), QStringLiteral("Modelo"));
    SpeedButton4 = Botao(pnlBem, "SpeedButton4", QString());
    DBEdit30 = Edita(pnlBem, "DBEdit30", QStringLiteral("VALOR_BASE_DEPRECIACAO_BEM"), QStringLiteral("Valor Base Depreciação"));
    dbgSeriePlaca = Grade(tsSeriePlaca, "dbgSeriePlaca");
    // Shows the same column as DBEdit30 on the left panel, but as plain text: the value is edited
    // there and only repeated here beside the rate and useful life.
    DBText19 = Texto(tsDepreciacao, "DBText19", QStringLiteral("VALOR_BASE_DEPRECIACAO_BEM"), QStringLiteral("Valor Base"));
    DBEdit31 = Edita(tsDepreciacao, "DBEdit31", QStringLiteral("TAXA_DEPRECIACAO_BEM"), QStringLiteral("Taxa Anual"));
    DBEdit27 = Edita(tsDepreciacao, "DBEdit27", QStringLiteral("VIDA_UTIL_BEM"), QStringLiteral("Vida Útil"));
    DBEdit32 = Edita(tsDepreciacao, "DBEdit32", QStringLiteral("VALOR_DEPRECIACAO_ACUMULADA"), QStringLiteral("Acumulada"));
    DBEdit23 = Edita(PnlLocalizacaoObjetoGeral, "DBEdit23", QStringLiteral("CODIGO_OBJETO_CUSTO_BEM"), QStringLiteral("Objeto Custo"));
    SpeedButton7 = Botao(PnlLocalizacaoObjetoGeral, "SpeedButton7", QString());
    DBEdit28 = Edita(PnlLocalizacaoObjetoGeral, "DBEdit28", QStringLiteral("ID_LOCAL_BEM"), QStringLiteral("Local"));
    SpeedButton5 = Botao(PnlLocalizacaoObjetoGeral, "SpeedButton5", QString());
    DBEdit33 = Edita(PnlLocalizacaoObjetoGeral, "DBEdit33", QStringLiteral("RESPONSAVEL_BEM"), QStringLiteral("Responsável"));
    SpeedButton6 = Botao(PnlLocalizacaoObjetoGeral, "SpeedButton6", QString());
    DBMemo3 = Memo(PnlLocalizacaoObjetoGeral, "DBMemo3", QStringLiteral("OBSERVACAO_LOCAL_BEM"), QStringLiteral("Observações"));
    Edit_Propriedade = EditaLivre(PnlLocalizacaoObjetoGeral, "Edit_Propriedade", QStringLiteral("Propriedade"));
    SpeedButton12 = Botao(pnlAdicaoBotoes, "SpeedButton12", QStringLiteral("Adiciona"));
    SpeedButton13 = Botao(pnlAdicaoBotoes, "SpeedButton13", QStringLiteral("Modifica"));
    SpeedButton14 = Botao(pnlAdicaoBotoes, "SpeedButton14", QStringLiteral("Exclui"));
    cxGrid1 = GradeCx(TabSheet9, "cxGrid1");
    cbGerarCIAP = Marca(pnlCiap, "cbGerarCIAP", QStringLiteral("GERAR_CIAP_BEM"), QStringLiteral("Gerar CIAP"));
    DBValorCredito = Edita(pnlCiap, "DBValorCredito", QStringLiteral("VALOR_BASE_CIAP_BEM"), QStringLiteral("Valor ICMS Unitário"));
    cbNumeroParcela = Combo(pnlCiap, "cbNumeroParcela", QStringLiteral("NUMERO_PARCELA_CIAP_BEM"), QStringLiteral("Número Parcela(s)"));
    // Has no column of its own, unlike the instalment count before it, so its content is up to the
    // code that fills it.
    edtValorParcela = EditaLivre(pnlCiap, "edtValorParcela", QStringLiteral("Valor Parcela"));
    dbeValorOriginalCiap = Edita(pnlCiap, "dbeValorOriginalCiap", QStringLiteral("VALOR_ORIGINAL_CIAP_BEM"), QStringLiteral("Valor Original CIAP"));
    bGerarParcelas = Botao(pnlCiap, "bGerarParcelas", QStringLiteral("Gerar Parcelas"));
    cxgCiap = GradeCx(tsCiap, "cxgCiap");
    DBMemo2 = Memo(tsComplemento, "DBMemo2", QStringLiteral("COMPLEMENTO_BEM"), QString());
    DBEdit35 = Edita(TabSheet7, "DBEdit35", QStringLiteral("CODIGO_AGREGADO"), QStringLiteral("Bem a ser Agregado"));
    SpeedButton9 = Botao(TabSheet7, "SpeedButton9", QString());
    edtNumeroAcDraw = Edita(tsDeclaracaoImportacao, "edtNumeroAcDraw", QStringLiteral("NUMERO_ACDRAW"), QStringLiteral("Ato Concessório Drawback"));
    // This button and the next get provisional places here: the first attaches to edtNumeroAcDraw,
    // the second takes a cell of its own. Both are moved further down to the entries they serve.
    B_UF_Desembaracao = Botao(tsDeclaracaoImportacao, "B_UF_Desembaracao", QString());
    B_exportador = Botao(tsDeclaracaoImportacao, "B_exportador", QString());
    edtValorImpostoImportacao = Edita(tsValoresImportacao, "edtValorImpostoImportacao", QStringLiteral("VALOR_IMPOSTO_IMPORTACAO"), QStringLiteral("Valor Imposto Importação"));
    rgViaTransporteIntermediador = Opcoes(tsIntermediador, "rgViaTransporteIntermediador", QStringLiteral("TPVIA_TRANSPORTE_INTERMEDIARIO"), QStringLiteral("Via Transporte Intermediador"));
    edtValorAdicionalRenov = Edita(tsIntermediador, "edtValorAdicionalRenov", QStringLiteral("IMPORT_VALOR_ADICIONAL_RENOV"), QStringLiteral("Valor Adicional Renovação M. Mercante"));
    rgTipoIntermediador = Opcoes(tsIntermediador, "rgTipoIntermediador", QStringLiteral("IMPORT_TIPO_INTERMEDIADOR"), QStringLiteral("Tipo Intermediador"));
    DBIntermediador = Edita(tsIntermediador, "DBIntermediador", QStringLiteral("IMPORT_ID_ENTIDADE_INTER"), QStringLiteral("Intermediador"));
    b_Intermediador = Botao(tsIntermediador, "b_Intermediador", QString());
    cxGrid2 = GradeCx(tsAdicao, "cxGrid2");
    // The captions other routines rename (monophasic rates, accumulated depreciation).
    Label4 = RotuloDe(DBEdit4, "Label4");
    // Each of these entries was created with a caption, as RotuloDe requires. Emptying one of
    // those captions above would leave nothing to rename here.
    Label56 = RotuloDe(DBEdit43, "Label56");
    Label57 = RotuloDe(DBEdit44, "Label57");
    Label43 = RotuloDe(DBEdit32, "Label43");

    // The lookup buttons of the declaration's own entries sit beside them.
    B_UF_Desembaracao->SetBounds(DBEdit66->Left() + DBEdit66->Width() + 1, DBEdit66->Top(), 23, kAltura);
    // DBEdit66 and edtExportador were not placed through this routine's cursors, so Botao could
    // not know where they are. Their real position is read instead, leaving the same one-pixel gap
    // as beside the other entries. Only the position of the button changes; the flow of the tab is
    // not updated.
    B_exportador->SetBounds(edtExportador->Left() + edtExportador->Width() + 1, edtExportador->Top(), 23, kAltura);

    // The radio groups of the intermediary tab.
    rgViaTransporteIntermediador->SetItems({QStringLiteral("Marítima"), QStringLiteral("Fluvial"), QStringLiteral("Lacustre"),
                                            QStringLiteral("Aérea"), QStringLiteral("Postar"), QStringLiteral("Ferroviária"),
                                            QStringLiteral("Rodoviária"), QStringLiteral("Conduto / Rede Transmissão"),
                                            QStringLiteral("Meios Próprios"), QStringLiteral("Entrada / Saída Ficta"),
                                            QStringLiteral("Courier"), QStringLiteral("Em mãos"), QStringLiteral("Por reboque")});
    // Values pair with the items by position: the fourth item, "Aérea", stores "4". Inserting or
    // reordering an item without its value would change the meaning of rows already saved.
    rgViaTransporteIntermediador->SetValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                             QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                                             QStringLiteral("13")});
    rgViaTransporteIntermediador->SetColumns(2);
    rgViaTransporteIntermediador->SetBounds(kMargem, kMargem, 400, 124);
    rgTipoIntermediador->SetItems({QStringLiteral("Importação por conta própria"),
                                   QStringLiteral("Importação por conta e ordem"), QStringLiteral("Importação por encomenda")});
    // Numbered from 1 like the transport list, so the stored value is the position plus one.
    rgTipoIntermediador->SetValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    rgTipoIntermediador->SetBounds(572, kMargem, 240, 80);
    RdG_MotivoReducaoAdRem->SetItems({QStringLiteral("Transporte coletivo de passageiros"), QStringLiteral("Outros")});
    // Unlike the two groups above, this list starts at "0": the first item stores "0" and "Outros"
    // stores "1".
    RdG_MotivoReducaoAdRem->SetValues({QStringLiteral("0"), QStringLiteral("1")});
    RdG_MotivoReducaoAdRem->SetColumns(2);
    {
        // With 480 pixels in a group 504 wide, the cell fits only at the left margin, so the radio
        // group takes a line of its own below the entries. It must be booked before the group's
        // height is computed, or the box would be cut off.
        const QRect r = fluxos[GB_SujeitoRetencao].Celula(480, 44);
        RdG_MotivoReducaoAdRem->SetBounds(r.x(), r.y(), 480, 44);
    }
    // A closed list: the user picks one of the items and cannot type another number.
    cbNumeroParcela->SetStyle(ui::csDropDownList);
    {
        // The blank first item stands for no number chosen, giving 49 items in all. It also makes
        // an item's index equal to its number: index 12 is "12".
        QStringList parcelas{QString()};
        for (int i = 1; i <= 48; ++i) parcelas << QString::number(i);
        cbNumeroParcela->SetItems(parcelas);
    }
    DBLookupComboBox1->SetListSource(&DS_Unidade);
    // Key and list field are the same column, so the box shows the unit code itself and stores
    // that same code in the item row. The short code is also why 60 pixels are enough.
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    DBLookupComboBox1->SetListField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    DBLookupComboBox1->SetWidth(60);
    // GradeCx returns the grid and not its view, so the views are fetched by the name it gave
    // them. The static_cast checks nothing: each text must be a grid name used above plus
    // "DBTableView1", and a renamed grid has to be renamed here too.
    cxGridDistribuicaoDBTableView1 = static_cast<ui::GridTableView*>(FindComponent(QStringLiteral("cxGridDistribuicaoDBTableView1")));
    cxGrid1DBTableView1 = static_cast<ui::GridTableView*>(FindComponent(QStringLiteral("cxGrid1DBTableView1")));
    cxGrid2DBTableView1 = static_cast<ui::GridTableView*>(FindComponent(QStringLiteral("cxGrid2DBTableView1")));
    cxgCiapDBTableView1 = static_cast<ui::GridTableView*>(FindComponent(QStringLiteral("cxgCiapDBTableView1")));

    // The groups below a tab's own entries take the room those leave, as tall as their entries need.
    auto abaixo = [&](ui::Control* pai, std::initializer_list<ui::Control*> grupos) {
        const Fluxo& f = fluxos[pai];
        const int topo = f.y + f.alturaLinha + 2;
        for (ui::Control* g : grupos) {
            const Fluxo& dentro = fluxos[g];
            // Left and width stay as grupo set them; both groups share one top, but each gets its
            // own height.
            g->SetBounds(g->Left(), topo, g->Width(), dentro.y + dentro.alturaLinha + 6);
        }
    };
    abaixo(tsICMS, {gbDiferencialAliquota, GPObsIcms});
    // The upper group of each of these tabs keeps its top at 4 and only changes height. This has
    // to come before the lower groups are placed, since their top is computed from it. The casts
    // give the list a single element type, which the loop needs.
    for (ui::Control* g : {static_cast<ui::Control*>(GB_SujeitoRetencao), static_cast<ui::Control*>(gbAproveitamentoCredito)})
        g->SetHeight(fluxos[g].y + fluxos[g].alturaLinha + 6);
    // Placed 4 pixels under the group above with its height as just computed, replacing the
    // provisional 158 and 110.
    GB_RetidoAnteriormente->SetBounds(4, GB_SujeitoRetencao->Top() + GB_SujeitoRetencao->Height() + 4, 504,
                                      fluxos[GB_RetidoAnteriormente].y + fluxos[GB_RetidoAnteriormente].alturaLinha + 6);
    gbSemAproveitamentoCredito->SetBounds(4, gbAproveitamentoCredito->Top() + gbAproveitamentoCredito->Height() + 4, 504,
                                          fluxos[gbSemAproveitamentoCredito].y + fluxos[gbSemAproveitamentoCredito].alturaLinha + 6);
    {
        const int topo = gbSemAproveitamentoCredito->Top() + gbSemAproveitamentoCredito->Height() + 4;
        // Only the top is corrected; left and width stay as the flow gave them when the tab was
        // still assumed to start at 212.
        ckbBaseICMSSTPauta->SetTop(topo);
    }

    // Opens the tax-rules viewer; hidden until automatic tax rules apply.
    btnVisualizaRegrasImpostos = new ui::Button(this, QStringLiteral("btnVisualizaRegrasImpostos"), gbTributacao);
    btnVisualizaRegrasImpostos->SetCaption(QStringLiteral("Visualizar Regras de Impostos"));
    // Placed by hand in the upper right of the group, without booking a cell, so the flow does not
    // know about it. Entries added to the first line of gbTributacao could run under it once it is
    // shown.
    btnVisualizaRegrasImpostos->SetBounds(330, 14, 190, 25);
    btnVisualizaRegrasImpostos->SetVisible(false);
    // Every page control set here opens on its first tab. Done last, when all tabs exist, so that
    // creating them cannot leave another one in front.
    PageControl4->SetActivePage(tsICMS);
    PageControl1->SetActivePage(TabSheet2);
    pcPatrimonio->SetActivePage(tsSeriePlaca);
    pgcLocalizacao->SetActivePage(TabSheet9);
    pgctrlPrevidRetencoes->SetActivePage(tbPrincipal);
}
