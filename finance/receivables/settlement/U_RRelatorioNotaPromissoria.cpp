/*
 * Prints promissory notes, one detail band per row of Q_Relatorio, with a sub-report of the linked
 * titles below each. The constructor sets the SQL and lays out the page but opens neither query.
 * Before each note prints, DetalheAntes reopens Q_Titulos for that note's title and writes the due
 * date and the amount in words. Those texts pass through Preenche, which wraps and pads them with
 * asterisks, and then Corta, which trims them to the label.
 */
#include "finance/receivables/settlement/U_RRelatorioNotaPromissoria.h"

#include <QFontMetricsF>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"

namespace {
// Sizes are in points. Labels keep this font, and Preenche and Corta measure with the label's own
// copy, so a change of size here carries over to the wrapping.
QFont Fonte(double pontos, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}
}  // namespace

TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria()
    : TF_Relatorio_Default(QStringLiteral("F_RRelatorioNotaPromissoria")),
      Q_Relatorio(&Data_Base(), "Q_Relatorio"),
      Q_Titulos(&Data_Base(), "Q_Titulos") {
    Title = QStringLiteral("Nota Promissória");
    Page.PaperWidth = 210.08;
    Page.PaperHeight = 137.58;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 10;
    QRBand2.Visible = false;
    QRBand4.Visible = false;
    // Blank currency words make Extenso2 spell a bare number, as needed for the day and the year.
    // The spare spaces this leaves do no harm, because Preenche splits on spaces and skips empty
    // parts.
    Extenso2.SetCurrency({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
    // The selection list is an inner join, so just the listed titles print, while the client and
    // company are left joins and a title lacking either still gets its note. Month names come from
    // a DECODE on the month number, which keeps them in Portuguese whatever the session language.
    // Oracle concatenates null as empty text, so without a client the RG column still reads "RG:
    // ".
    Q_Relatorio.SQL().SetText(QStringLiteral(
        "SELECT TO_CHAR(T.DATA_VENCIMENTO, 'DD') DIA_VENCIMENTO,\n"
        "       DECODE(TO_CHAR(T.DATA_VENCIMENTO, 'MM'), '01', 'janeiro', '02', 'fevereiro', '03', 'março', '04', 'abril',\n"
        "              '05', 'maio', '06', 'junho', '07', 'julho', '08', 'agosto', '09', 'setembro', '10', 'outubro',\n"
        "              '11', 'novembro', '12', 'dezembro') MES_VENCIMENTO,\n"
        "       TO_CHAR(T.DATA_VENCIMENTO, 'YYYY') ANO_VENCIMENTO, T.NUMERO_TITULO, T.VALOR, T.SEQUENCIAL_TITULO_RECEBER,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA, E.CIDADE || '/' || E.UF CIDADE_UF,\n"
        "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, 'RG: ' || C.INSCRICAO_ESTADUAL RG_CLIENTE,\n"
        "       C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || C.UF ENDERECO_CLIENTE,\n"
        "       E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  JOIN VELDA.CLAUSULA_IN S ON S.CHAVE = 0 AND S.NUMERO = T.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"));
    // Goes from the note's own title through the link table to the receipts, and from each receipt
    // to the title it settled. There is one line per receipt, so a title settled by two linked
    // receipts is listed twice, each time with that receipt's net value.
    Q_Titulos.SQL().SetText(QStringLiteral(
        "SELECT T.NUMERO_TITULO, T.VALOR, R.VALOR_LIQUIDO\n"
        "  FROM VELDA_FIN.LINK_RECEBIMENTO_NOTA L\n"
        "  JOIN VELDA_FIN.RECEBIMENTO_TITULO R ON R.ID_RECEBIMENTO_TITULO = L.ID_RECEBIMENTO_TITULO\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE L.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber\n"
        " ORDER BY T.NUMERO_TITULO"));
    SetDataPipeline(report::PipelineDe(Q_Relatorio));

    // The note: 718 x 299 pixels of the form, framed, with an inner rectangle.
    const double L = report::PixelsToMm(718), A = report::PixelsToMm(299);
    Detail.Height = A + 2;
    auto* moldura = Detail.Add<report::Shape>(QStringLiteral("QRShape3"), 0.0, 0.0, L, A);
    moldura->Kind = report::TShapeKind::Rectangle;
    auto* interno = Detail.Add<report::Shape>(QStringLiteral("QRShape4"), 1.5, 1.5, L - 3, A - 3);
    interno->Kind = report::TShapeKind::Rectangle;
    auto rotulo = [this](const char* nome, const QString& texto, double x, double y, double w, double pontos = 9,
                         bool negrito = false) {
        auto* l = Detail.Add<report::Label>(QLatin1String(nome), texto, x, y, w, 5.0);
        l->Font = Fonte(pontos, negrito);
        return l;
    };
    // Counterpart of rotulo for values: it takes a column name of Q_Relatorio instead of a fixed
    // text, with the same 5 mm height and 9 point default.
    auto campo = [this](const char* nome, const char* dado, double x, double y, double w, double pontos = 9,
                        bool negrito = false) {
        auto* t = Detail.Add<report::DBText>(QLatin1String(nome), QLatin1String(dado), x, y, w, 5.0);
        t->Font = Fonte(pontos, negrito);
        return t;
    };
    // 1: the due date at the right.
    rotulo("QRLabel7", QStringLiteral("Vencimento"), 100, 4, 20);
    campo("QRDBText1", "DIA_VENCIMENTO", 121, 4, 7);
    rotulo("QRLabel8", QStringLiteral("de"), 128, 4, 5);
    campo("QRDBText2", "MES_VENCIMENTO", 134, 4, 22);
    rotulo("QRLabel9", QStringLiteral("de"), 157, 4, 5);
    campo("QRDBText3", "ANO_VENCIMENTO", 163, 4, 12);
    // 2: number and amount, bold and larger.
    rotulo("QRLabel10", QStringLiteral("Nº"), 4, 11, 8, 12, true);
    campo("QRDBText4", "NUMERO_TITULO", 12, 11, 50, 12, true);
    auto* valor = campo("QRDBText5", "VALOR", 120, 11, 64, 12, true);
    valor->DisplayFormat = QStringLiteral("R$,0.00");
    valor->Alignment = report::TAlignment::Right;
    // 3 and 4: the due date in words over dotted lines.
    rotulo("QRLabel11", QStringLiteral("Ao (s)"), 4, 19, 12);
    // Created empty; DetalheAntes writes the caption for each note. The line drawn at 24 lies
    // exactly under this label, which starts at 19 and is 5 high.
    QRLabelData1 = rotulo("QRLabelData1", QString(), 17, 19, 167);
    auto* ponto1 = Detail.Add<report::Shape>(QStringLiteral("QRShape5"), 17.0, 24.0, 167.0, 0.3);
    ponto1->PenWidth = 0.1;
    QRLabelData2 = rotulo("QRLabelData2", QString(), 4, 26, 100);
    auto* ponto2 = Detail.Add<report::Shape>(QStringLiteral("QRShape6"), 4.0, 31.0, 100.0, 0.3);
    ponto2->PenWidth = 0.1;
    auto* pagarei = rotulo("QRLabel12", QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA"), 105, 26, 79);
    pagarei->Alignment = report::TAlignment::Right;
    // 5: the payee.
    rotulo("QRLabel13", QStringLiteral("ao"), 4, 33, 6);
    campo("QRDBText6", "RAZAO_SOCIAL_EMPRESA", 11, 33, 110);
    rotulo("QRLabel14", QStringLiteral("CPF/CNPJ"), 122, 33, 16);
    campo("QRDBText7", "CGC_EMPRESA", 139, 33, 45);
    // 6 and 7: the amount in words on a grey background.
    rotulo("QRLabel15", QStringLiteral("ou à sua ordem, a quantia de"), 4, 40, 48);
    QRLabelValor1 = rotulo("QRLabelValor1", QString(), 53, 40, 131);
    QRLabelValor2 = rotulo("QRLabelValor2", QString(), 4, 46, 180);
    for (report::Label* l : {QRLabelValor1, QRLabelValor2}) {
        // The background colour needs an opaque label. It covers the label's full width, behind
        // the asterisks as well as the words.
        l->Transparent = false;
        l->BackColor = QColor(0xd8, 0xd8, 0xd8);
    }
    // 8: the place of payment.
    rotulo("QRLabel16", QStringLiteral("em moeda corrente deste país, pagável em "), 4, 53, 68);
    campo("QRDBText8", "CIDADE_UF", 77, 53, 80);
    // 9 to 11: the issuer, the issue place and date above the signature line.
    rotulo("QRLabel17", QStringLiteral("Emitente:"), 4, 60, 16);
    campo("QRDBText9", "RAZAO_SOCIAL_CLIENTE", 21, 60, 90);
    auto* emissao = campo("QRDBText10", "DATA_EMISSAO", 115, 58, 69);
    emissao->Alignment = report::TAlignment::Center;
    Detail.Add<report::Shape>(QStringLiteral("QRShape7"), 115.0, 66.0, 69.0, 0.3);
    rotulo("QRLabel18", QStringLiteral("CPF/CNPJ:"), 4, 66, 17);
    campo("QRDBText11", "CGC_CLIENTE", 22, 66, 40);
    campo("QRDBText12", "RG_CLIENTE", 63, 66, 45);
    rotulo("QRLabel19", QStringLiteral("Endereço:"), 4, 72, 17);
    campo("QRDBText13", "ENDERECO_CLIENTE", 22, 72, 160);
    // The hook must run before the band prints, since both the captions and the rows of the
    // sub-report depend on the current title.
    Detail.BeforePrint = [this](report::Band&) { DetalheAntes(); };

    // Below each note: the titles whose receipts the note stands for.
    SubTitulos = &Detail.AddSubReport(QStringLiteral("QRSubDetail1"));
    SubTitulos->SetDataPipeline(report::PipelineDe(Q_Titulos));
    SubTitulos->Header.Height = 6;
    auto cabecalho = [this](const char* nome, const QString& texto, double x, double w) {
        auto* l = SubTitulos->Header.Add<report::Label>(QLatin1String(nome), texto, x, 1.0, w, 5.0);
        l->Font = Fonte(8, true);
        return l;
    };
    cabecalho("QRLabel20", QStringLiteral("Número Título"), 80, 30);
    cabecalho("QRLabel21", QStringLiteral("Valor Título"), 115, 30)->Alignment = report::TAlignment::Right;
    cabecalho("QRLabel22", QStringLiteral("Valor Liquidado"), 150, 34)->Alignment = report::TAlignment::Right;
    // The label is created a few lines further down; the handler reads the member when the header
    // prints, by which time it is set.
    SubTitulos->Header.BeforePrint = [this](report::Band&) { QRLabelReferente->Visible = true; };
    SubTitulos->Detail.Height = 5;
    QRLabelReferente = SubTitulos->Detail.Add<report::Label>(
        QStringLiteral("QRLabelReferente"), QStringLiteral("Nota Promissória referente ao(s) Título(s) :"), 4.0, 0.0, 74.0, 5.0);
    QRLabelReferente->Font = Fonte(8);
    auto linha = [this](const char* nome, const char* dado, double x, double w) {
        auto* t = SubTitulos->Detail.Add<report::DBText>(QLatin1String(nome), QLatin1String(dado), x, 0.0, w, 5.0);
        t->Font = Fonte(8);
        // NUMERO_TITULO and VALOR exist in both queries, so these texts are tied explicitly to the
        // sub-report's rows and not to the note's.
        t->DataPipeline = SubTitulos->DataPipeline();
        return t;
    };
    linha("QRDBText14", "NUMERO_TITULO", 80, 30);
    for (auto [nome, dado, x] : {std::tuple{"QRDBText15", "VALOR", 115.0}, std::tuple{"QRDBText16", "VALOR_LIQUIDO", 150.0}}) {
        // The widths repeat those of the column headings, so right-aligned figures end under them:
        // 115 + 30 = 145 and 150 + 34 = 184.
        auto* t = linha(nome, dado, x, x == 115.0 ? 30 : 34);
        t->DisplayFormat = QStringLiteral(",0.00");
        t->Alignment = report::TAlignment::Right;
    }
    // Hiding the label after the first line makes it a one-time caption: with three titles it
    // stands beside the first and not the other two. The header handler turns it on again for the
    // next note.
    SubTitulos->Detail.AfterPrint = [this](report::Band&) { QRLabelReferente->Visible = false; };
    SubTitulos->Footer.Height = 3;
    SubTitulos->Footer.Add<report::Shape>(QStringLiteral("QRShape8"), 0.0, 1.0, L, 0.3);
}

// Wraps greedily, word by word, and always returns two lines. The asterisks count as words, so
// they follow the text directly and fill whatever it leaves free.
std::pair<QString, QString> TF_RRelatorioNotaPromissoria::Preenche(const QString& texto, const report::Label& rotulo) {
    // The label's width in the font's own units: millimetres at the screen's 96 pixels an inch.
    const QFontMetricsF medida(rotulo.Font);
    // A label 131 mm wide gives 131 * 96 / 25.4, about 495 pixels.
    const double largura = rotulo.Width * 96 / 25.4;
    const QStringList palavras = (texto + RepeteTexto(QStringLiteral(" *"), 300)).split(u' ', Qt::SkipEmptyParts);
    QStringList linhas;
    QString atual;
    for (const QString& p : palavras) {
        const QString tentativa = atual.isEmpty() ? p : atual + u' ' + p;
        // The test for an empty line lets a single word wider than the label stand alone instead
        // of producing an empty line before it.
        if (!atual.isEmpty() && medida.horizontalAdvance(tentativa) > largura) {
            linhas << atual;
            atual = p;
            // Two lines are all the form has room for; words left after the second are dropped,
            // normally surplus asterisks.
            if (linhas.size() == 2) break;
        } else {
            atual = tentativa;
        }
    }
    // Reached with fewer than two lines only when the words ran out first; the pending line is
    // then added, and a blank one if needed, because both entries are indexed below.
    if (linhas.size() < 2) linhas << atual;
    while (linhas.size() < 2) linhas << QString();
    // The second label can be wider than the first, which set the wrapping. For the amount, 131 mm
    // against 180 mm leaves 49 mm that these extra asterisks cover; Corta removes the excess.
    const QString fim = RepeteTexto(QStringLiteral(" *"), 80);
    return {linhas[0] + fim, linhas[1] + fim};
}

QString TF_RRelatorioNotaPromissoria::Corta(const QString& texto, const report::Label& rotulo) {
    const QFontMetricsF medida(rotulo.Font);
    const double largura = rotulo.Width * 96 / 25.4;
    QString corte = texto;
    while (!corte.isEmpty() && medida.horizontalAdvance(corte) > largura) corte.chop(1);
    return corte;
}

void TF_RRelatorioNotaPromissoria::DetalheAntes() {
    // The query is closed before its parameter changes and opened again, so the sub-report sees
    // the rows of the current note and not of the one before.
    Q_Titulos.Close();
    Q_Titulos.ParamByName(QStringLiteral("sequencial_titulo_receber"))
        ->SetValue(Q_Relatorio.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    Q_Titulos.Open();
    // The day arrives as two characters: "05" becomes 5 and is spelled as five. An empty string
    // would convert to 0.
    Extenso2.SetValue(Q_Relatorio.FieldByName(QStringLiteral("DIA_VENCIMENTO"))->AsString().toDouble());
    // The plain-number words end in their blank currency word.
    QString data = Extenso2.Text() + QStringLiteral(" dia(s) do mês de ") +
                   Q_Relatorio.FieldByName(QStringLiteral("MES_VENCIMENTO"))->AsString() + QStringLiteral(" do ano de ");
    // Extenso2 is used twice, so the words for the day must already be in the text when the year
    // replaces its value.
    Extenso2.SetValue(Q_Relatorio.FieldByName(QStringLiteral("ANO_VENCIMENTO"))->AsString().toDouble());
    data += Extenso2.Text() + QStringLiteral(" ");
    // The first label's width governs the wrapping of both lines, and each line is then cut to its
    // own label, here 167 mm and 100 mm.
    const auto [d1, d2] = Preenche(data, *QRLabelData1);
    QRLabelData1->Caption = Corta(d1, *QRLabelData1);
    QRLabelData2->Caption = Corta(d2, *QRLabelData2);
    Extenso1.SetValue(Q_Relatorio.FieldByName(QStringLiteral("VALOR"))->AsFloat());
    const auto [v1, v2] = Preenche(Extenso1.Text(), *QRLabelValor1);
    QRLabelValor1->Caption = Corta(v1, *QRLabelValor1);
    QRLabelValor2->Caption = Corta(v2, *QRLabelValor2);
}

void TF_RRelatorioNotaPromissoria::Preview() {
    // The device is chosen before Print, which then sends the notes to the screen. Q_Relatorio has
    // to be open by now, as nothing in this class opens it.
    DeviceType = report::TDeviceType::Screen;
    Print();
}
