/*
 * Prints order-based certificates and guides from layout descriptions, through three engines: one
 * line per product with a memo below, a running text layout filled with asterisks, and a full-page
 * form with an edible and a non-edible variant. They walk the screen's Q_Relatorio, place text by
 * row and column on RDprint1, and close pages through a totals callback or a list of cells. After
 * a product row VerificaDiversosPedido settles ImprimeDiversos, which the closing texts read. The
 * lot updates are queued during the print and run after the last block, so an exception on the way
 * leaves them unexecuted. For the running layout, ValoresIniciaisPedido has to fill the state
 * first.
 */
#include "printing/certificates/orderbased/U_LayoutPedido.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

// Without a row in the check query the answer is false, and the fields are not read.
bool BlocoResumidoPedido(TF_CertificadoInspecao& f) {
    data::Query& q = *f.Q_Verifica_Imprime_Dados;
    if (q.IsEmpty()) return false;
    return q.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger() == 1 &&
           q.FieldByName(QStringLiteral("SOMA_FRETE_NOTA"))->AsInteger() == 0;
}

// Product rows fill the page from primeiraLinha; with a first row of 11 and 12 rows a page they
// use 11 to 22, and the 13th product closes the page first. Totals are per page and go to
// imprimeTotais as arguments as well as into the screen's Total_Formulario fields.
void ImprimeLayoutPedidoEmLinhas(TF_CertificadoInspecao& f, const LayoutPedidoEmLinhas& l,
                                 const std::function<void(double peso, double quantidade)>& imprimeTotais) {
    data::Query& q = *f.Q_Relatorio;
    int linha = l.primeiraLinha;
    double peso = 0, quantidade = 0;
    q.First();
    const QString digitado = f.edit_consignatario->Text();
    // Read on the first row, before the loop moves the cursor. A typed text of blanks counts as
    // none; otherwise DigitadoAparado trims it and the remaining mode prints it with its blanks.
    // DoRelatorio ignores the typed text.
    const QString consignatario =
        l.consignatario != LayoutPedidoEmLinhas::DoRelatorio && !digitado.trimmed().isEmpty()
            ? (l.consignatario == LayoutPedidoEmLinhas::DigitadoAparado ? digitado.trimmed() : digitado)
            : q.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    const QString destino = q.FieldByName(QStringLiteral("DESTINO"))->AsString();
    EscreveDocumentoLotes lotes(f);
    const bool temLinhas = !q.IsEmpty();
    // Queued up front, which fixes the document's letter and number; an empty report queues
    // nothing and skips Escreve at the end.
    if (temLinhas) lotes.PorPedidos();

    // An equality test is enough here because linha grows by one and the test comes before a row
    // is written.
    auto cheia = [&] { return linha - l.primeiraLinha == l.linhasPorPagina; };
    // The totals block belongs to the page being left, so it goes out before Novapagina and before
    // the sums are reset.
    auto fechaPagina = [&] {
        imprimeTotais(peso, quantidade);
        f.RDprint1->Novapagina();
        peso = quantidade = 0;
        // The next page's block must not show this page's totals.
        f.Total_Formulario_Qtde = 0;
        f.Total_Formulario_Peso = 0;
        linha = l.primeiraLinha;
    };

    while (!q.Eof()) {
        // Tested before printing and not after, so a report that exactly fills the page does not
        // open an empty one.
        if (cheia()) fechaPagina();
        const double p = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double qt = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        f.RDprint1->ImpF(linha, l.colunaDescricao, q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), comp17);
        f.RDprint1->ImpF(linha, l.colunaPeso, FormataPeso(p), comp17);
        f.RDprint1->ImpF(linha, l.colunaQuantidade, FormataQuantidade(qt, 9), comp17);
        f.RDprint1->ImpF(linha, l.colunaNatureza, q.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString(),
                         comp17);
        quantidade = hostdb::decimal::add(quantidade, qt);
        peso = hostdb::decimal::add(peso, p);
        q.Next();
        ++linha;
        // Set again for each row because VerificaDiversosPedido copies them as its reference under
        // METODO_C. The cursor has already moved on, so that check reads the following row and not
        // the one just printed.
        f.Consignatario_Inicial = consignatario;
        f.Destino_Inicial = destino;
        f.Total_Formulario_Qtde = quantidade;
        f.Total_Formulario_Peso = peso;
        VerificaDiversosPedido(f);
    }

    const QStringList memo = f.Memo1->LineList();
    // A limit of 0 or less means the whole page. With a limit of 10 and no memo, 9 products still
    // get the asterisk line, while 10 do not.
    const int limite = l.limiteAsteriscos > 0 ? l.limiteAsteriscos : l.linhasPorPagina;
    if (!memo.isEmpty() || linha - l.primeiraLinha < limite) {
        // With a memo and a full page, the notes move to a new page. They then start on its first
        // row without an asterisk line, as no product stands above them.
        if (cheia()) fechaPagina();
        if (linha != l.primeiraLinha) {
            f.RDprint1->ImpF(linha, l.colunaAsteriscos, RepeteCaractere(QLatin1Char('*'), l.asteriscos), normal);
            ++linha;
        }
        for (int i = 0; i < memo.size(); ++i) {
            if (cheia()) fechaPagina();
            // The label is repeated on the first row of a new page, so continued notes stay
            // recognisable. It is six characters long, hence the text's offset of 6.
            if (i == 0 || linha == l.primeiraLinha)
                f.RDprint1->ImpF(linha, l.colunaObservacao, QStringLiteral("OBS : "), normal);
            // After the label: blanks in front would overwrite it.
            f.RDprint1->ImpF(linha, l.colunaObservacao + 6, memo[i], normal);
            ++linha;
        }
    }
    // Closes the last page; an empty report reaches this too and gets one block with zero totals.
    imprimeTotais(peso, quantidade);
    if (temLinhas) lotes.Escreve();
}

// Stops the print when the selected orders have no product on an outgoing note. The selection must
// already be in CLAUSULA_IN under key 0. Just the presence of a row matters, the edible flag is
// not read, and Abort leaves by exception, so code after the call can rely on products existing.
void VerificacaoProdutosSelecao(const QString& marca) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_Verifica"));
    Q.SQL().Add(QStringLiteral("SELECT ") + marca + QStringLiteral(" DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL "));
    Q.SQL().Add(QStringLiteral("  FROM VELDA_MAT.NOTA_SAIDA         NOTA,"));
    Q.SQL().Add(QStringLiteral("       VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM,"));
    Q.SQL().Add(QStringLiteral("       VELDA_VEN.PRODUTO            PROD"));
    Q.SQL().Add(QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"));
    Q.SQL().Add(QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"));
    Q.SQL().Add(QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO in (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE=0)"));
    Q.Open();
    if (Q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
}

// A date field without a valid date gives today.
QDate DataEmissaoPedido(TF_CertificadoInspecao& f) {
    const QDate d = f.edit_data_emissao->Date();
    return d.isValid() ? d : Hoje();
}

// No row, an invalid date or a standard exception from the query all end in today's date, so the
// caller gets a usable date but is not told which case applied.
QDate DataFaturamentoPedido(int empresa) {
    try {
        data::Query Q(&Data_Base(), QStringLiteral("Q_DataFaturamento"));
        Q.SQL().Add(QStringLiteral("SELECT Velda_ven.pkg_nota_saida.data_faturamento(:CODIGO_EMPRESA) Data_Faturamento "));
        Q.SQL().Add(QStringLiteral("  FROM dual "));
        Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
        Q.Open();
        if (!Q.IsEmpty()) {
            const QDate d = Q.FieldByName(QStringLiteral("Data_Faturamento"))->AsDateTime().date();
            if (d.isValid()) return d;
        }
    } catch (const std::exception&) {
    }
    return Hoje();
}

// Reads the row the report stands on at that moment, so the same call can give another text after
// Next.
QString EstadoLayoutPedido::Campo(const char* nome) const {
    return f.Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString();
}

void EstadoLayoutPedido::Imp(int l, int c, const QString& texto, textprint::TFonte fonte) const {
    f.RDprint1->ImpF(l, c, texto, fonte);
}

// The limit cuts the typed text alone: with 10, "ABCDEFGHIJKL" prints as "ABCDEFGHIJ", while
// "DIVERSOS" and the stored consignee stay whole. Typed blanks count as text here, unlike in
// ValoresIniciaisPedido.
QString EstadoLayoutPedido::Consignatario(int maximo) const {
    const QString digitado = f.edit_consignatario->Text();
    if (!digitado.isEmpty()) return maximo < 0 ? digitado : digitado.left(maximo);
    return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario;
}

// Falls back to the current row's destination, not to the start value kept in destino.
QString EstadoLayoutPedido::Destino() const {
    if (!f.edit_destino->Text().isEmpty()) return f.edit_destino->Text();
    return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Campo("DESTINO");
}

QString EstadoLayoutPedido::Notas() const {
    return f.edit_notas->Text().isEmpty() ? Campo("NOTAS") : f.edit_notas->Text();
}

// With the box checked the typed text wins even when it is empty, so a cleared field prints
// nothing.
QString EstadoLayoutPedido::Split(const ui::Edit* edit, const QString& valor) const {
    return f.CheckBox2->Checked() ? edit->Text() : valor;
}

// Typed origin, then the report's establishment, then a text built from brand and number: brand
// "X" and SIF 12 give "X - S.I.F 12".
QString EstadoLayoutPedido::Origem() const {
    if (f.CheckBox2->Checked()) return f.edtEstabelecimentoOrigem->Text();
    const QString estabelecimento = Campo("ESTABELECIMENTO_ORIGEM");
    if (!estabelecimento.isEmpty()) return estabelecimento;
    return Campo("MARCA") + QStringLiteral(" - S.I.F ") + Campo("SIF");
}

// Zero or a negative count yields an empty text.
QString EstadoLayoutPedido::Vias() const {
    return f.edVias->Value() > 0 ? FormataVias(f.edVias->Value()) : QString();
}

// Run it with the report on its first row and before ImprimeLayoutPedidoCorrido, which takes
// consignatario and destino from the state without filling them. A blank field falls back to the
// column, but a typed text keeps its outer blanks. The typed destination is left to Destino().
void ValoresIniciaisPedido(EstadoLayoutPedido& e) {
    auto valor = [&](const ui::Edit* edit, const char* coluna) {
        return edit->Text().trimmed().isEmpty() ? e.Campo(coluna) : edit->Text();
    };
    e.consignatario = valor(e.f.edit_consignatario, "CONSIGNATARIO");
    e.destino = e.Campo("DESTINO");
    e.remetente = valor(e.f.edit_remetente, "REMETENTE");
    e.embarcador = valor(e.f.edit_embarcador, "EMBARCADOR");
    e.dataEmissao = DataEmissaoPedido(e.f);
}

// The report is not rewound here, so the caller must leave it on the first row. Row, totals and
// last product row live in the state, because the callback takes no arguments and reads them
// there.
void ImprimeLayoutPedidoCorrido(EstadoLayoutPedido& e, const LayoutPedidoCorrido& l,
                                const std::function<void()>& imprimeTotais) {
    TF_CertificadoInspecao& f = e.f;
    data::Query& q = *f.Q_Relatorio;
    e.linha = l.primeiraLinha;
    e.peso = e.quantidade = 0;
    EscreveDocumentoLotes lotes(f);
    const bool temLinhas = !q.IsEmpty();
    if (temLinhas) lotes.PorPedidos(l.marcaSelect);

    // Products that take two rows can step over the limit: with 13 allowed the count goes from 12
    // to 14, where the >= form breaks the page and the exact form does not match. The limit is a
    // parameter because products and notes use different ones, both counted from primeiraLinha.
    auto cheia = [&](int linhas) {
        const int usadas = e.linha - l.primeiraLinha;
        return l.quebraAoPassar ? usadas >= linhas : usadas == linhas;
    };
    // A negative argument puts "CONTINUA..." on the next free row, otherwise on the row given; a
    // column of 0 leaves it out. It must be printed before the row is reset and the page changes.
    auto fechaPagina = [&](int linhaContinua) {
        imprimeTotais();
        if (l.colunaContinua > 0)
            e.Imp(linhaContinua < 0 ? e.linha : linhaContinua, l.colunaContinua, QStringLiteral("CONTINUA..."));
        e.linha = l.primeiraLinha;
        f.RDprint1->Novapagina();
        e.peso = e.quantidade = 0;
        // The next page's block must not show this page's totals.
        f.Total_Formulario_Qtde = 0;
        f.Total_Formulario_Peso = 0;
    };

    while (!q.Eof()) {
        if (cheia(l.linhasProduto)) fechaPagina(l.continuaNaUltimaLinhaProduto ? e.ultimaLinhaProduto : -1);
        const double peso = q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        const double quantidade = q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        e.Imp(e.linha, l.colunaDescricao, e.Campo("DESCRICAO"));
        e.Imp(e.linha, l.colunaPeso, FormataPeso(peso, l.larguraPeso));
        e.Imp(e.linha, l.colunaQuantidade, FormataQuantidade(quantidade, l.larguraQuantidade));
        e.Imp(e.linha, l.colunaNatureza, e.Campo("NATUREZA_VOLUME"));
        e.quantidade = hostdb::decimal::add(e.quantidade, quantidade);
        e.peso = hostdb::decimal::add(e.peso, peso);
        // The validity text takes a row of its own under the product and is filled to 150
        // characters: 30 characters of text are followed by 120 asterisks. Without the box checked
        // or without a text, no row is used.
        if (l.linhaValidade) {
            const QString validade = e.Campo("producao_validade_produto").trimmed();
            if (f.CheckBox1->Checked() && !validade.isEmpty()) {
                ++e.linha;
                e.Imp(e.linha, 7, validade + RepeteCaractere(QLatin1Char('*'), 150 - int(validade.size())));
            }
        }
        q.Next();
        // Taken before the increment, so it names the validity row when there was one. A page
        // break may put "CONTINUA..." there.
        e.ultimaLinhaProduto = e.linha;
        ++e.linha;
        // The screen's start values and totals are set before the check, which may take the former
        // as its reference. The report already stands on the next row.
        f.Consignatario_Inicial = e.consignatario;
        f.Destino_Inicial = e.destino;
        f.Total_Formulario_Qtde = e.quantidade;
        f.Total_Formulario_Peso = e.peso;
        VerificaDiversosPedido(f);
    }

    QStringList textos;
    // The notes run in a fixed order: general observation, memo, then the database memo, the outer
    // two only for layouts that ask for them.
    if (l.comObsGeral) textos << f.edObsGeral->Text().trimmed();
    textos << f.Memo1->Text().trimmed();
    if (l.comObsGeral) textos << f.DBMemo1->Text().trimmed();
    QString texto = TextoEmUmaLinha(textos.join(l.brancoEntreTextos ? QStringLiteral(" ") : QString()));
    // Empty pieces can leave nothing but joining blanks, so the label is added just when some text
    // remains. It counts towards the width of the first piece.
    if (!texto.trimmed().isEmpty()) texto = QStringLiteral("OBS: ") + texto;
    // Cuts by width and not by word. With a width of 126, a text of 300 characters gives 126, 126
    // and 48, the last filled with 78 asterisks. Notes that outgrow their limit go on from the
    // first row of a new page.
    while (!texto.isEmpty()) {
        if (cheia(l.linhasObservacao)) fechaPagina(-1);
        const QString peca = texto.left(l.largura);
        e.Imp(e.linha, l.colunaObservacao, peca + RepeteCaractere(QLatin1Char('*'), l.largura - int(peca.size())));
        texto.remove(0, l.largura);
        ++e.linha;
    }
    // Fills the rows left in the notes area, so no free row remains between the last text and the
    // closing block. If the notes already reach the limit, nothing is added.
    while (e.linha - l.primeiraLinha < l.linhasObservacao) {
        e.Imp(e.linha, l.colunaObservacao, RepeteCaractere(QLatin1Char('*'), l.largura));
        ++e.linha;
    }
    imprimeTotais();
    if (temLinhas) lotes.Escreve();
}

QString ContextoPaginaInteira::Campo(const char* nome) const {
    return f.Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString();
}

// No row in the check query counts as 0.
int ContextoPaginaInteira::ImprimeDados() const {
    data::Query& q = *f.Q_Verifica_Imprime_Dados;
    if (q.IsEmpty()) return 0;
    return q.FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger();
}

// Enlarges the page and does not shrink it: 66 rows stay 66 when 60 are asked for and become 72
// when 72 are.
void AmpliaPaginaPedido(textprint::TRDprint& rd, int linhas, int colunas) {
    rd.TamanhoQteLinhas = std::max(rd.TamanhoQteLinhas, linhas);
    rd.TamanhoQteColunas = std::max(rd.TamanhoQteColunas, colunas);
}

// Returns the cells as functions, not as finished texts. ImprimeLayoutPaginaInteira evaluates them
// when it prints a block, so weight, quantity and "DIVERSOS" are those of that moment. The
// functions outlive this call, so they hold the helpers and rules by value; capturing the
// parameters by reference would leave them dangling.
BlocoPaginaInteira BlocoPaginaInteiraPadrao(const LugaresPaginaInteira& l,
                                            const RegrasBlocoPaginaInteira& r) {
    using C = const ContextoPaginaInteira&;
    auto texto = [](const ui::CustomEdit* e) { return e->Text(); };
    // Without a condition the cell depends on its text alone, as the engine skips empty texts.
    auto cel = [](LugaresPaginaInteira::P p, std::function<QString(C)> valor,
                  std::function<bool(C)> quando = {}) {
        return CelulaPaginaInteira{p.linha, p.coluna, std::move(valor), std::move(quando)};
    };
    // The typed text when not empty (blanks print), else "DIVERSOS" when decided, else the value.
    auto digitadoOuDiversos = [texto](const ui::CustomEdit* e, bool diversos, const QString& valor) {
        if (!texto(e).isEmpty()) return texto(e);
        return diversos ? QStringLiteral("DIVERSOS") : valor;
    };
    // A checked box takes the typed text even when empty, which then leaves the cell unprinted.
    auto split = [texto](C x, const ui::CustomEdit* e, const QString& valor) {
        return x.f.CheckBox2->Checked() ? texto(e) : valor;
    };
    // A layout's own date rule replaces the issue date for day, month and year together, so the
    // three cells cannot disagree.
    auto data = [r](C x) { return r.data ? r.data(x) : x.dataEmissao; };
    const QString veiculo = QString::fromLatin1(r.veiculo);
    return {
        cel(l.notas,
            [texto](C x) {
                return texto(x.f.edit_notas).isEmpty() ? x.Campo("NOTAS") : texto(x.f.edit_notas);
            }),
        cel(l.serie, [texto](C x) { return texto(x.f.edSerie); }),
        cel(l.peso, [](C x) { return FormataPeso(x.c.peso); }),
        cel(l.quantidade, [](C x) { return FormataQuantidade(x.c.quantidade); }),
        cel(
            l.graus, [texto](C x) { return FormataGraus(texto(x.f.edGrau1), texto(x.f.edGrau2)); },
            [texto](C x) { return texto(x.f.edGrau1) != QLatin1String("0"); }),
        cel(l.embarque, [split](C x) { return split(x, x.f.edtPontoEmbarque, x.Campo("PONTO_EMBARQUE")); }),
        cel(l.remetente,
            [split, r](C x) {
                return split(x, x.f.edtRemetente, r.remetenteFixo ? *r.remetenteFixo : x.remetente);
            }),
        cel(l.marca, [split](C x) { return split(x, x.f.edtMarca, x.Campo("MARCA")); }),
        cel(l.consignatario,
            [digitadoOuDiversos](C x) {
                return digitadoOuDiversos(x.f.edit_consignatario, x.f.ImprimeDiversos, x.consignatario);
            }),
        cel(l.origem,
            [texto, r](C x) {
                // The first source that applies wins: typed origin, the report's establishment,
                // the typed SIF if the layout allows it, then the report's SIF. The last two carry
                // the "SIF - " prefix.
                if (x.f.CheckBox2->Checked()) return texto(x.f.edtEstabelecimentoOrigem);
                const QString estabelecimento = x.Campo("ESTABELECIMENTO_ORIGEM");
                if (!estabelecimento.isEmpty()) return estabelecimento;
                if (r.origemSifDigitado && !texto(x.f.EdtSIF).trimmed().isEmpty())
                    return QStringLiteral("SIF - ") + texto(x.f.EdtSIF);
                return QStringLiteral("SIF - ") + x.Campo("SIF");
            }),
        cel(l.embarcador, [split](C x) { return split(x, x.f.edtEmbarcador, x.embarcador); }),
        cel(l.veiculo,
            [veiculo](C x) {
                // The prefix makes the text non-empty, so this cell prints even without a vehicle.
                return QStringLiteral("ROD: ") + x.f.Q_Relatorio->FieldByName(veiculo)->AsString();
            }),
        cel(l.destino,
            [digitadoOuDiversos](C x) {
                return digitadoOuDiversos(x.f.edit_destino, x.f.ImprimeDiversos, x.Campo("DESTINO"));
            }),
        cel(l.hora, [](C x) { return FormataHoraLacre(x.f.edHoraLacre->Time(), true); }),
        cel(l.lacre, [](C x) { return x.Campo("NUMERO_LACRE"); }),
        cel(
            l.vias, [](C x) { return FormataVias(x.f.edVias->Value()); },
            [](C x) { return x.f.edVias->Value() > 0; }),
        cel(l.cidade,
            [](C x) {
                return AlinhaDireita(x.f.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString(), 30);
            }),
        cel(l.dia, [data](C x) { return FormataDia(data(x)); }),
        cel(l.mes, [data](C x) { return MesPorExtenso(DecodificaDataHora(data(x).startOfDay()).Mes); }),
        cel(l.ano, [data](C x) { return FormataAno(data(x)); }),
    };
}

// Prepares the callbacks and hands them to ImprimeDuasFormas, which drives the pages. The
// callbacks share the locals below by reference: consultaComestivel fills them and blocoForma
// reads them, so the query has to run before the first block, and the callbacks must not be kept
// after this call returns.
void ImprimeLayoutPaginaInteira(TF_CertificadoInspecao& f, const MembroPaginaInteira& m) {
    data::Query& q = *f.Q_Relatorio;
    auto chave = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsFloat(); };
    EscreveDocumentoLotes lotes(f);
    textprint::TRDprint& rd = *f.RDprint1;

    // Turns a variant's columns into the form the shared engine expects; notes and filler both
    // start in column 8, for the edible and the non-edible copy.
    auto forma = [&m](const VariantePaginaInteira& v) {
        FormaDuasFormas r;
        r.F = v.primeiraLinha;
        r.R = v.linhasPorPagina;
        r.produto = {v.colunaDescricao, v.colunaPeso, v.colunaQuantidade, v.colunaNatureza};
        r.colunaObservacao = 8;
        r.colunaPreenchimento = 8;
        r.largura = m.largura;
        return r;
    };
    DuasFormas duas;
    duas.tag = m.marcaVariante;
    duas.comestivel = forma(m.comestivel);
    duas.naoComestivel = forma(m.naoComestivel);
    duas.reservaTextoFinal = true;

    QString consignatario, remetente, embarcador;
    QDate emissao;
    bool comestivel = false;

    TelaImpressao tela{rd, q, *f.Memo1, m.deslocamento, {}, {}, {}};
    // Deliberately empty: the block receives its totals through the context, so nothing is stored
    // here.
    tela.guarda = [](const ContextoImpressao&) {};
    tela.aposProduto = [&f] { VerificaDiversosPedido(f); };
    // Chooses the variant and sets up the print. The page hook of the layout runs before the
    // query, the other one after it, when the products are known to exist. The rewind comes first
    // because the keys and start values below are read from the current row.
    tela.consultaComestivel = [&](const QString& marca) {
        if (m.paginaAntesVariante) m.paginaAntesVariante(rd);
        q.First();
        data::Query Q(&Data_Base(), QStringLiteral("Q_Layout"));
        Q.SQL().Add(QStringLiteral("SELECT ") + (marca.isEmpty() ? QString() : marca + QLatin1Char(' ')) +
                    QStringLiteral("DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "));
        Q.SQL().Add(QStringLiteral("  FROM VELDA_MAT.NOTA_SAIDA NOTA "));
        Q.SQL().Add(QStringLiteral("     , VELDA_VEN.ITEM_SAIDA_PRODUTO ITEM "));
        Q.SQL().Add(QStringLiteral("     , VELDA_VEN.PRODUTO PROD"));
        Q.SQL().Add(QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"));
        Q.SQL().Add(QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO "));
        Q.SQL().Add(QStringLiteral("   AND NOTA.SEQUENCIAL_PEDIDO     = :SEQUENCIAL_PEDIDO"));
        // An order with an edible product prints the edible copy.
        Q.SQL().Add(QStringLiteral("ORDER BY 1 DESC"));
        // An empty report has no key to read, so -1 is bound instead.
        Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetAsInteger(q.IsEmpty() ? -1 : int(chave("SEQUENCIAL_PEDIDO")));
        Q.Open();
        if (Q.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
        const int flag = Q.FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
        // Just the value 1 picks the edible cells; the unchanged flag goes back to the engine.
        comestivel = flag == 1;
        if (m.pagina) m.pagina(rd);

        // The start values, from the first report row.
        auto ou = [&q](const ui::CustomEdit* e, const char* coluna) {
            return e->Text().trimmed().isEmpty() ? q.FieldByName(QString::fromLatin1(coluna))->AsString()
                                                 : e->Text();
        };
        consignatario = ou(f.edit_consignatario, "CONSIGNATARIO");
        // Otherwise the sender stays empty, and a cell that shows it is skipped.
        if (m.remetenteInicial) remetente = ou(f.edit_remetente, "REMETENTE");
        // A layout may impose a shipper that depends on the variant, so this has to follow the
        // edible flag. No value means the typed text or the report's column.
        const std::optional<QString> fixo =
            m.embarcadorInicial ? m.embarcadorInicial(f, comestivel) : std::nullopt;
        embarcador = fixo ? *fixo : ou(f.edit_embarcador, "EMBARCADOR");
        const QDate digitada = f.edit_data_emissao->Date();
        // 30 December 1899 is day zero of the Delphi date type, so an unset field can arrive as a
        // valid date; it is treated as not typed.
        if (digitada.isValid() && digitada > QDate(1899, 12, 30))
            emissao = digitada;
        else if (m.dataHoje)
            emissao = Hoje();
        else
            emissao = q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
        // One block for the product of the first row; layouts with lotesPorLinha queue theirs row
        // by row instead.
        if (!m.lotesPorLinha)
            lotes.PorProduto(chave("SEQUENCIAL_PEDIDO"), chave("SEQUENCIAL_PRODUTO"), m.marcaSelect,
                             m.marcaUpdate);
        return flag;
    };
    tela.textoObservacao = [&f, &q, &m] {
        // Trimming first removes blanks between the parts: a memo "A" with two blanks behind it
        // and "B" give "A B" when trimmed and three blanks between them when not. The ends are
        // trimmed in both cases.
        const QString memo = m.memoAparado ? f.Memo1->Text().trimmed() : f.Memo1->Text();
        return (memo + QLatin1Char(' ') + q.FieldByName(QStringLiteral("OBSERVACAO_CERTIFICADO"))->AsString())
            .trimmed();
    };
    // Runs before the product is printed, while the report still stands on its row. A product
    // found on two rows is queued twice, which is harmless because both updates set the same
    // values.
    if (m.lotesPorLinha)
        tela.antesProduto = [&] {
            lotes.PorProduto(chave("SEQUENCIAL_PEDIDO"), chave("SEQUENCIAL_PRODUTO"), m.marcaSelect,
                             m.marcaUpdate);
        };
    // The cells come from the variant chosen by the query, not from the form passed in. A cell's
    // condition is tested before its value is computed, and the horizontal offset is added here,
    // so the cells hold columns without it.
    tela.blocoForma = [&](const FormaDuasFormas&, int lugar, const ContextoImpressao& c) {
        const ContextoPaginaInteira x{f, c, comestivel, lugar, consignatario, remetente, embarcador, emissao};
        for (const CelulaPaginaInteira& cel : (comestivel ? m.comestivel : m.naoComestivel).bloco) {
            if (cel.quando && !cel.quando(x)) continue;
            const QString t = cel.valor(x);
            if (!t.isEmpty()) rd.ImpF(cel.linha, cel.coluna + m.deslocamento, t, comp17);
        }
    };

    // An Abort raised in consultaComestivel passes through this call, so the write-back below is
    // not reached.
    ImprimeDuasFormas(tela, duas, DigitadosBloco(),
                      [&f](const QString& linha) { return RemoveCharCertificadoInspecao(f, linha); });
    // Every block of the print has gone out: the lots record the document now.
    lotes.Escreve();
}
