// The two printouts of the freight-bill list: the bill on its pre-printed dot-matrix form (or the
// installation's own print routine) and the check report of the bill's cargo manifests.

#include "core/U_DataModule_Library.h"
#include "core/U_Exportacoes.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"

using textprint::comp12;
using textprint::comp17;
using textprint::comp20;
using textprint::TFonte;

namespace {

// Single-button notice with which B_PrintClick and SpeedButton2Click report that no bill is
// selected.
void Informa(const QString& texto) {
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}

// Shown when the configured print routine cannot be loaded; B_PrintClick stops right after it.
const QString MensagemImpressaoConfigurada = QStringLiteral(
    "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!");

QString Campo(const data::Dataset& q, const char* nome) {
    return q.FieldByName(QString::fromLatin1(nome))->AsString();
}

double Numero(const data::Dataset& q, const char* nome) {
    return q.FieldByName(QString::fromLatin1(nome))->AsFloat();
}

// Formats the numeric value rather than the stored text, so the mask alone decides padding and
// decimals: with "000000" a bill number 42 prints as 000042.
QString Formata(const data::Dataset& q, const char* nome, const char* mascara) {
    return rtl::FormatFloat(QString::fromLatin1(mascara), Numero(q, nome));
}

// The first n characters of a text.
QString Corta(const QString& texto, int n) {
    return texto.left(n);
}

// Blank is tested on the text before the number is read, so a null or blank field gives the same
// REMETENTE as code 0. A code outside 0 to 5 gives an empty name, not an error.
QString NomeResponsavelSeguro(const data::Field* f) {
    if (f->IsNull() || f->AsString().trimmed().isEmpty()) return QStringLiteral("REMETENTE");
    switch (f->AsInteger()) {
        case 0:
            return QStringLiteral("REMETENTE");
        case 1:
            return QStringLiteral("EXPEDIDOR");
        case 2:
            return QStringLiteral("RECEBEDOR");
        case 3:
            return QStringLiteral("DESTINATARIO");
        case 4:
            return QStringLiteral("EMITENTE CTE");
        case 5:
            return QStringLiteral("TOMADOR DO SERVICO");
        default:
            return QString();
    }
}

}  // namespace

// Sets the page geometry of the two print jobs and the text of the two queries that
// SpeedButton2Click merely binds and runs, so it has to run before either printout is asked for.
// RDprint1 carries the freight bill, RDprint the manifest report.
void TF_Fretes_CTRC::PreparaImpressao() {
    // The coordinates in ImprimeFrete count on this grid: its rows go up to 46 of these 48. Change
    // the size only together with those numbers.
    RDprint1.TamanhoQteLinhas = 48;
    RDprint1.TamanhoQteColunas = 100;
    RDprint1.TamanhoQteLPP = textprint::Seis;
    RDprint1.FonteTamanhoPadrao = textprint::S10cpp;
    RDprint1.Acentuacao = textprint::Transliterate;
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.PortaComunicacao = QStringLiteral("LPT1");
    RDprint1.Copias = 1;
    RDprint1.Titulo = QStringLiteral("Emissão dos Fretes");

    // The manifest layout needs this room: details end on row 41, the footer sits on row 45 and
    // its year starts at column 153.
    RDprint.TamanhoQteLinhas = 51;
    RDprint.TamanhoQteColunas = 170;
    RDprint.TamanhoQteLPP = textprint::Seis;
    RDprint.FonteTamanhoPadrao = textprint::S20cpp;
    RDprint.Acentuacao = textprint::Transliterate;
    RDprint.UsaGerenciadorImpr = true;
    RDprint.PortaComunicacao = QStringLiteral("LPT1");
    RDprint.Copias = 1;
    // Preview is fixed here for the manifest, while B_PrintClick sets the bill's own preview flag
    // for each print or preview.
    RDprint.OpcoesPreview.Preview = true;
    RDprint.OpcoesPreview.BotaoImprimir = textprint::Invisivel;
    RDprint.Titulo = QStringLiteral("Manifesto de Carga");

    // Gives one row per invoice in the bill's manifests, with the manifest and company data
    // repeated on each, which is why header and footer can read them from whichever row is
    // current. The joins are inner: a manifest without items yields no row. SERIE_CONHECIMENTO is
    // the constant 'U', not a stored column.
    Q_Relatorio.SQL().SetText(QStringLiteral(
        "SELECT F.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, N.NOTA_SAIDA, N.SERIE SERIE_NOTA, N.VALOR_TOTAL,\n"
        "       F.PLACA, M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA, M.OBSERVACAO, C.RAZAO_SOCIAL CLIENTE,\n"
        "       E.RAZAO_SOCIAL EMPRESA, E.CIDADE CIDADE_EMPRESA\n"
        "  FROM VELDA_PEC.FRETE_CTRC F, VELDA_PEC.MANIFESTO_CARGA M, VELDA_PEC.ITEM_MANIFESTO_CARGA I,\n"
        "       VELDA_MAT.NOTA_SAIDA N, VELDA_FIS.EMPRESA E, VELDA_FIN.CLIENTE C\n"
        " WHERE M.ID_FRETE_CTRC = F.ID_FRETE_CTRC\n"
        "   AND I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA\n"
        "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "   AND F.ID_FRETE_CTRC = :ID_FRETE_CTRC"));
    // Keyed by the bill, not by one manifest, so a single execution marks all manifests of that
    // bill.
    Q_Imprime.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_PEC.MANIFESTO_CARGA SET SITUACAO = 'I' WHERE ID_FRETE_CTRC = :ID_FRETE_CTRC"));
}

// Overwrites a line break with a space instead of deleting it, so the length stays the same and
// the words on both sides do not run together. ImprimeFrete passes the observation pieces through
// it before cutting them to fixed widths.
QString TF_Fretes_CTRC::RemoveChar(const QString& Line) {
    QString r = Line;
    const int n = int(Line.trimmed().size());
    for (int i = 0; i < n && i < r.size(); ++i)
        if (r[i] == u'\r' || r[i] == u'\n') r[i] = u' ';
    return r;
}

// Locate moves the cursor of Q_Empresa to the chosen company, so don't count on its earlier row
// after this call. A closed query or a company not found gives an empty text, which leaves the
// place on the paper blank.
QString TF_Fretes_CTRC::CidadeEmpresa() {
    if (!Q_Empresa.Active() || !Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), EmpresaEscolhida()))
        return QString();
    return Q_Empresa.FieldByName(QStringLiteral("CIDADE"))->AsString();
}

// Runs at the start of each click so that the texts reset here do not carry over from an earlier
// print. The server clock is read once, so both due dates start out equal.
void TF_Fretes_CTRC::LimpaDadosTitulo() {
    objeto_custo.clear();
    observacao.clear();
    observacao_receber.clear();
    objeto_custo_receber.clear();
    especie_cobranca_receber.clear();
    empenho_receber.clear();
    vencimento_pagar = DataHoraServidor();
    vencimento_receber = vencimento_pagar;
}

// Serves both printing and previewing; the sender decides which. The preview path never asks for
// title data and never calls GeraNotaFretes, so looking at a bill does not issue it.
void TF_Fretes_CTRC::B_PrintClick(ui::Component& sender) {
    Imprimir = &sender == B_Print;
    LimpaDadosTitulo();
    if (DBGrid1->SelectedRows.Count() == 0) {
        Informa(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) frete(s) !"));
        return;
    }
    // Declining the title data ends the click here, before anything is issued or sent to the
    // printer. In preview the print button is made inactive, since the bills shown there have not
    // gone through GeraNotaFretes.
    if (Imprimir) {
        if (!SolicitaDadosTitulo()) return;
        RDprint1.OpcoesPreview.Preview = false;
    } else {
        RDprint1.OpcoesPreview.Preview = true;
        RDprint1.OpcoesPreview.BotaoImprimir = textprint::Inativo;
    }

    // A non-empty setting names a routine that takes the place of the built-in form below. The
    // trim makes a setting of spaces count as not set.
    const QString rotina = LeConfiguracao(QStringLiteral("imprime_ctrc")).toString().trimmed();
    if (!rotina.isEmpty()) {
        // The routine is looked up before the bills are issued: a name the library does not export
        // leaves them pending with nothing generated.
        TImpressaoCTRC impressao = nullptr;
        try {
            impressao = BuscaImpressao<TImpressaoCTRC>(rotina);
        } catch (const ErroCarregandoDll&) {
            ui::MessageDlg(MensagemImpressaoConfigurada, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            return;
        }
        // The bills are issued before the routine runs, the same order as on the built-in path.
        // The routine receives the address of F_Fretes_CTRC, not this object's own pointer.
        if (Imprimir) GeraNotaFretes(true);
        impressao(&F_Fretes_CTRC);
        return;
    }

    if (Imprimir) GeraNotaFretes(true);
    // The bookmarks are taken after GeraNotaFretes and before the loop, which moves the cursor of
    // Q_Fretes itself; ImprimeFrete prints whatever row is current.
    const QList<data::TBookmark> bills = Selecionados();
    RDprint1.Abrir();
    try {
        bool primeiro = true;
        for (const data::TBookmark& b : bills) {
            Q_Fretes.GotoBookmark(b);
            // Breaking before each bill except the first avoids a blank sheet at either end of the
            // job.
            if (!primeiro) RDprint1.Novapagina();
            primeiro = false;
            ImprimeFrete();
        }
    } catch (...) {
        // The job is closed and the list reloaded whatever stopped the print.
        try {
            // A second failure while closing is swallowed so that the rethrow below still reports
            // the error that stopped the print.
            RDprint1.Fechar();
        } catch (...) {
        }
        FiltrarTipo();
        throw;
    }
    RDprint1.Fechar();
    FiltrarTipo();
}

// Writes values at fixed rows and columns that must match the boxes of the pre-printed paper. It
// reads the current row of Q_Fretes and writes to RDprint1, so the caller has to position the
// query and open the job first.
void TF_Fretes_CTRC::ImprimeFrete() {
    textprint::TRDprint& rd = RDprint1;
    const data::Query& q = Q_Fretes;
    const TFonte normal;
    const TFonte c17{comp17};
    const TFonte c20{comp20};
    const auto imp = [&rd](int linha, int coluna, const QString& texto, TFonte fonte) {
        rd.ImpF(linha, coluna, texto, fonte);
    };
    // Right-aligned: the text ends at the column.
    const auto impD = [&rd](int linha, int coluna, const QString& texto, TFonte fonte) {
        // For "1234.50" at column 83 the text starts at 83 - 7 + 1 = 77 and its last digit lands
        // on 83.
        rd.ImpF(linha, coluna - int(texto.size()) + 1, texto, fonte);
    };

    const QString numero = Formata(q, "NUMERO_CTRC", "000000");
    imp(3, 77, numero, normal);
    imp(6, 79, Campo(q, "CODIGO_FRETE"), normal);
    imp(7, 57, CidadeEmpresa(), normal);
    // The form has separate boxes for day, month and year: 05/03/2024 is cut at positions 0, 3 and
    // 6 into 05, 03 and 2024. A null date gives an empty text, whose pieces are empty too, so the
    // boxes stay blank.
    const QString emissao = q.FieldByName(QStringLiteral("DATA_EMISSAO"))->IsNull()
                                ? QString()
                                : q.FieldByName(QStringLiteral("DATA_EMISSAO"))
                                      ->AsDateTime()
                                      .toString(QStringLiteral("dd/MM/yyyy"));
    imp(7, 74, emissao.mid(0, 2), normal);
    imp(7, 78, emissao.mid(3, 2), normal);
    imp(7, 81, emissao.mid(6, 4), normal);

    // Reopens the property query for the id held in the given field of the bill; daPropriedade
    // then reads from that result. Sender and recipient share the query, so each branch must call
    // this before reading, or it would print the other party's property.
    const auto propriedade = [this](const char* campo) {
        Q_PropriedadeRural.Close();
        Q_PropriedadeRural.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))
            ->SetValue(Q_Fretes.FieldByName(QString::fromLatin1(campo))->Value());
        Q_PropriedadeRural.Open();
    };
    const auto daPropriedade = [this](const char* campo) { return Campo(Q_PropriedadeRural, campo); };

    imp(9, 13, Campo(q, "NOME_REMETENTE"), normal);
    if (q.FieldByName(QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"))->AsInteger() != 1) {
        imp(10, 13, Campo(q, "END_REMETENTE"), normal);
        imp(11, 13, Campo(q, "CID_REMETENTE"), normal);
        imp(11, 65, Campo(q, "UF_REMETENTE"), normal);
        imp(12, 13, Campo(q, "CPF_CNPJ_REMETENTE"), normal);
        imp(12, 61, Campo(q, "RG_INSC_REMETENTE"), normal);
    } else {
        propriedade("ID_PROPRIEDADE_REMETENTE");
        imp(10, 13, daPropriedade("Propriedade"), normal);
        imp(11, 13, daPropriedade("Cidade"), normal);
        imp(11, 65, daPropriedade("UF"), normal);
        imp(12, 13, daPropriedade("CPF"), normal);
        imp(12, 61, daPropriedade("Inscricao"), normal);
    }

    imp(14, 13, Campo(q, "NOME_DESTINATARIO"), normal);
    // For the recipient, the bill's own delivery data wins and the second source only fills gaps.
    // The choice is made line by line, so an address typed on the bill can stand beside a city
    // taken from the property.
    const auto ouEntao = [](const QString& a, const QString& b) { return a.isEmpty() ? b : a; };
    if (q.FieldByName(QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"))->AsInteger() != 1) {
        imp(15, 13, ouEntao(Campo(q, "ENDERECO_DESTINATARIO"), Campo(q, "END_DESTIN")), normal);
        imp(16, 13, ouEntao(Campo(q, "CIDADE_DESTINATARIO"), Campo(q, "CID_DESTIN")), normal);
        imp(16, 65, ouEntao(Campo(q, "UF_DESTINATARIO"), Campo(q, "UF_DESTIN")), normal);
        imp(17, 13, Campo(q, "CPF_CNPJ_DESTINATARIO"), normal);
        imp(17, 61, Campo(q, "RG_INSC_DESTINATARIO"), normal);
    } else {
        propriedade("ID_PROPRIEDADE_DESTINATARIO");
        imp(15, 13, ouEntao(Campo(q, "ENDERECO_DESTINATARIO"), daPropriedade("Propriedade")), normal);
        imp(16, 13, ouEntao(Campo(q, "CIDADE_DESTINATARIO"), daPropriedade("Cidade")), normal);
        imp(16, 65, ouEntao(Campo(q, "UF_DESTINATARIO"), daPropriedade("UF")), normal);
        imp(17, 13, daPropriedade("CPF"), normal);
        imp(17, 61, daPropriedade("Inscricao"), normal);
    }

    imp(19, 8, Corta(Campo(q, "NOME_CONSIGNATARIO"), 48), c17);
    imp(20, 8, Corta(Campo(q, "ENDERECO_CONSIGNATARIO"), 48), c17);
    // The cut comes after joining: a city of 43 characters plus " - " and a two-letter state makes
    // exactly 48, and a longer city pushes the state off the end.
    imp(21, 8,
        Corta(Campo(q, "CIDADE_CONSIGNATARIO") + QStringLiteral(" - ") + Campo(q, "UF_CONSIGNATARIO"), 48),
        c17);
    // Marks one of two boxes: column 15 when QUEMPAGA is 0, column 26 for any other value.
    imp(22, q.FieldByName(QStringLiteral("QUEMPAGA"))->AsInteger() == 0 ? 15 : 26, QStringLiteral("X"),
        normal);
    QString documento;
    // Each label is added only along with its value, so no bare "CNPJ:" or "I.E.:" reaches the
    // paper.
    if (!Campo(q, "CPF_CNPJ_CONSIGNATARIO").isEmpty())
        documento = QStringLiteral("CNPJ:") + Campo(q, "CPF_CNPJ_CONSIGNATARIO");
    if (!Campo(q, "RG_INSC_CONSIGNATARIO").isEmpty())
        documento += QStringLiteral(" I.E.:") + Campo(q, "RG_INSC_CONSIGNATARIO");
    imp(23, 18, documento, c17);
    imp(23, 77, numero, normal);

    imp(27, 5, Campo(q, "DESCRICAO_NATUREZA"), normal);
    imp(27, 20, Formata(q, "QTDE_VOLUMES", "0"), normal);
    imp(27, 29, Campo(q, "ESPECIE"), normal);
    imp(27, 47, Formata(q, "PESO_FATURA", "0.00"), normal);
    imp(27, 57, Campo(q, "M3_LITROS"), normal);
    imp(27, 62, Formata(q, "NOTA_SAIDA_TRANSPORTADA", "000000"), normal);
    impD(27, 83, Formata(q, "TOTAL_FATURA", "0.00"), normal);

    imp(31, 5, Campo(q, "MARCA_VEICULO"), normal);
    imp(31, 25, Campo(q, "PLACA"), normal);
    impD(31, 55, Campo(q, "CIDADE_PLACA"), normal);
    impD(31, 79, Campo(q, "UF_PLACA"), normal);

    const auto valor = [&q](const char* nome) { return Formata(q, nome, "0.00").trimmed(); };
    imp(35, 5, valor("PESO_FRETE"), c17);
    imp(35, 16, valor("VALOR_SUBTOTAL"), normal);
    imp(35, 26, valor("VALOR_SEC_CAT"), c17);
    imp(35, 29, valor("VALOR_DESPESAS"), c17);
    imp(35, 32, valor("VALOR_PEDAGIO"), c17);
    imp(35, 35, valor("VALOR_OUTROS"), c17);
    imp(35, 44, valor("VALOR_TOTAL"), normal);
    // With a zero rate the three tax boxes stay blank instead of showing zeros.
    if (Numero(q, "ALIQUOTA") > 0) {
        imp(35, 59, valor("BASE_CALCULO"), normal);
        imp(35, 68, Formata(q, "ALIQUOTA", "0.0").trimmed(), normal);
        imp(35, 79, valor("VALOR_ICMS"), normal);
    }

    imp(38, 6, Campo(q, "CIDADE_COLETA"), normal);
    imp(38, 46, Campo(q, "CIDADE_ENTREGA"), normal);

    QString obs = RemoveChar(Campo(q, "OBSERVACAO"));
    // Adds a label and its value only when the field holds more than spaces; the labels start with
    // a space to stand apart from what precedes them.
    const auto junta = [&](const char* rotulo, const char* campo) {
        if (!Campo(q, campo).trimmed().isEmpty())
            obs += RemoveChar(QString::fromLatin1(rotulo) + Campo(q, campo));
    };
    junta(" RNTRC ", "NUMERO_RNTRC");
    junta(" SEGURADORA ", "SEGURADORA");
    junta(" APOLICE ", "NUMERO_APOLICE");
    junta(" AVERBACAO ", "AVERBACAO");
    // The responsible party is tied to the insurer: without one it is left out, even if its field
    // holds a code.
    if (!Campo(q, "SEGURADORA").trimmed().isEmpty())
        obs += QStringLiteral(" RESPONSAVEL SEGURO ") +
               NomeResponsavelSeguro(q.FieldByName(QStringLiteral("RESPONSAVEL_SEGURO")));
    obs = TextoEmUmaLinha(obs).trimmed();
    // Tighter spacing fits seven rows here. The first takes 54 characters, the other six 56 each,
    // starting at 54, 110, 166 and so on up to 334, so 54 + 336 = 390 characters are printed at
    // most. A short text leaves the later rows empty.
    rd.EspacamentoLinhas(textprint::Oito);
    imp(40, 59, obs.mid(0, 54), c20);
    for (int i = 0; i < 6; ++i) imp(41 + i, 57, obs.mid(54 + 56 * i, 56), c20);
    // Put back because the next bill goes through the same job and its rows count on six lines per
    // inch.
    rd.EspacamentoLinhas(textprint::Seis);
}

void TF_Fretes_CTRC::SpeedButton2Click(ui::Component&) {
    if (DBGrid1->SelectedRows.Count() == 0) {
        Informa(QStringLiteral("É necessário selecionar o frete !"));
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
        return;
    }
    // Read once, so the report and the later status update refer to the same bill.
    const QVariant id = Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->Value();
    RDprint.Abrir();
    bool impresso = false;
    try {
        Q_Relatorio.Close();
        Q_Relatorio.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(id);
        Q_Relatorio.Open();
        // Detail lines on rows 9 to 41, 33 a page; the next page starts only when a row is left for it.
        int linha = 0;
        bool inicioPagina = true;
        bool primeiraPagina = true;
        for (Q_Relatorio.First(); !Q_Relatorio.Eof(); Q_Relatorio.Next()) {
            if (inicioPagina) {
                if (!primeiraPagina) RDprint.Novapagina();
                primeiraPagina = false;
                CabecalhoManifesto();
                linha = 9;
                inicioPagina = false;
            }
            const TFonte c17{comp17};
            RDprint.ImpF(linha, 2, Campo(Q_Relatorio, "NUMERO_CTRC"), c17);
            RDprint.ImpF(linha, 17, Campo(Q_Relatorio, "SERIE_CONHECIMENTO"), c17);
            RDprint.ImpF(linha, 25, Campo(Q_Relatorio, "NOTA_SAIDA"), c17);
            RDprint.ImpF(linha, 39, Campo(Q_Relatorio, "SERIE_NOTA"), c17);
            const QString total = Formata(Q_Relatorio, "VALOR_TOTAL", "0.00");
            RDprint.ImpF(linha, 58 - int(total.size()) + 1, total, c17);
            RDprint.ImpF(linha, 65, Campo(Q_Relatorio, "EMPRESA"), c17);
            RDprint.ImpF(linha, 115, Campo(Q_Relatorio, "CLIENTE"), c17);
            ++linha;
            // The footer is printed while the cursor is still on the page's last row. With 33 rows
            // this closes the only page; with 34, the last one opens a second page on row 9.
            if (linha > 41) {
                RodapeManifesto();
                inicioPagina = true;
            }
        }
        if (!Q_Relatorio.IsEmpty()) {
            if (!inicioPagina) {
                // The loop leaves the cursor past the end, so it is moved back for the footer to
                // read the last row. A page already closed inside the loop skips this and does not
                // get a second footer.
                Q_Relatorio.Last();
                RodapeManifesto();
            }
            impresso = true;
        }
    } catch (...) {
        // The rethrow also skips the update below, so a failed report leaves the manifests' status
        // as it was.
        RDprint.Cancela();
        throw;
    }
    RDprint.Fechar();
    // Marked printed only once the report went out with its rows.
    if (impresso) {
        Q_Imprime.ParamByName(QStringLiteral("ID_FRETE_CTRC"))->SetValue(id);
        Q_Imprime.ExecSQL();
        Data_Base().CommitAtOnce();
    }
}

// Reads the plate, city and manifest number from the current row of Q_Relatorio, so it needs an
// open query standing on a row. It stays on rows 0 to 5, above the first detail row 9.
void TF_Fretes_CTRC::CabecalhoManifesto() {
    const TFonte c17{comp17};
    const TFonte c12{comp12};
    const QDate hoje = rtl::Date();
    RDprint.Imp(0, 1, QStringLiteral(" "));
    RDprint.ImpF(1, 1, QStringLiteral(" "), c12);
    RDprint.ImpF(3, 60, QStringLiteral("PLACA:"), c17);
    RDprint.ImpF(3, 68, Campo(Q_Relatorio, "PLACA"), c17);
    RDprint.ImpF(4, 123, Campo(Q_Relatorio, "CIDADE_EMPRESA"), c17);
    RDprint.ImpF(4, 151, Formata(Q_Relatorio, "NUMERO_MANIFESTO", "000000"), c12);
    RDprint.ImpF(5, 122, hoje.toString(QStringLiteral("dd")), c17);
    RDprint.ImpF(5, 125, QStringLiteral("DE"), c17);
    RDprint.ImpF(5, 128, MesPorExtenso(hoje.month()).toUpper(), c17);
    RDprint.ImpF(5, 141, QStringLiteral("DE"), c17);
    RDprint.ImpF(5, 144, hoje.toString(QStringLiteral("yyyy")), c17);
}

// Row 45 lies below the last detail row 41, so a full page does not overwrite it. The city here is
// that of the company chosen in the list, whereas the header takes the one on the report row.
void TF_Fretes_CTRC::RodapeManifesto() {
    const TFonte c17{comp17};
    const QDate hoje = rtl::Date();
    RDprint.ImpF(45, 2, Campo(Q_Relatorio, "OBSERVACAO"), c17);
    RDprint.ImpF(45, 114, CidadeEmpresa(), c17);
    RDprint.ImpF(45, 131, QStringLiteral(" / "), c17);
    RDprint.ImpF(45, 134, hoje.toString(QStringLiteral("dd")), c17);
    RDprint.ImpF(45, 137, QStringLiteral("DE"), c17);
    RDprint.ImpF(45, 140, MesPorExtenso(hoje.month()).toUpper(), c17);
    RDprint.ImpF(45, 150, QStringLiteral("DE"), c17);
    RDprint.ImpF(45, 153, hoje.toString(QStringLiteral("yyyy")), c17);
}
