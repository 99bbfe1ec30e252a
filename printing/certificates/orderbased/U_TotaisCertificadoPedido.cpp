/*
 * Prints the closing blocks of the order-based guides and of the sanitary certificate at fixed
 * rows and columns of the form's print job. Each routine builds a Bloco, which takes its values
 * from the screen's edits, the report's current row and the totals kept on the form, so the report
 * must stand on a suitable row and the totals must be complete before the call. The flag M, fixed
 * when the Bloco is built, selects between two arrangements in the full guides and the
 * certificate. Nothing here advances the report or clears the totals.
 */
#include "printing/certificates/orderbased/U_TotaisCertificadoPedido.h"

#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"

using namespace certificados;
using textprint::comp17;
using textprint::normal;

namespace {

// What every block reads of the screen and the report's current row.
class Bloco {
  public:
    explicit Bloco(TF_CertificadoInspecao& f) : f(f), M(MetodoCPedido()) {}

    TF_CertificadoInspecao& f;
    const bool M;

    QString Campo(const char* nome) const { return f.Q_Relatorio->FieldByName(QString::fromLatin1(nome))->AsString(); }
    // Every cell goes through here and is shifted by f.Col, which is what lets ListaSif move along
    // the row by changing Col alone.
    void Imp(int linha, int coluna, const QString& texto, textprint::TFonte estilo = comp17) const {
        f.RDprint1->ImpF(linha, f.Col + coluna, texto, estilo);
    }
    int IDC() const {
        return f.Q_Verifica_Imprime_Dados->IsEmpty()
                   ? 0
                   : f.Q_Verifica_Imprime_Dados->FieldByName(QStringLiteral("IMPRIME_DADOS_CERTIFICADO"))->AsInteger();
    }
    // Must run before Peso and Quantidade, which read the Total_ fields. In mode M it overwrites
    // those fields with the form's own totals, and they stay overwritten after the block;
    // otherwise they are printed as they stand.
    void CopiaTotais() const {
        if (!M) return;
        f.Total_Quantidade = f.Total_Formulario_Qtde;
        f.Total_Peso = f.Total_Formulario_Peso;
    }
    QString Peso() const { return FormataPeso(f.Total_Peso, 15); }
    QString Quantidade(int largura) const { return FormataQuantidade(f.Total_Quantidade, largura); }
    // The test does not trim, so typed blanks count as a value and hide the report's notes.
    QString Notas() const { return f.edit_notas->Text().isEmpty() ? Campo("NOTAS") : f.edit_notas->Text(); }
    QString Graus() const { return FormataGraus(f.edGrau1->Text(), f.edGrau2->Text()); }
    // With the box ticked an empty edit prints empty; there is no fallback to the report.
    QString Transferencia(const ui::Edit* edit, const char* coluna) const {
        return f.CheckBox2->Checked() ? edit->Text() : Campo(coluna);
    }
    // The typed text wins over "DIVERSOS", which wins over the start value. That last one is kept
    // on the form, whereas Destino falls back to the report's current row.
    QString Consignatario() const {
        if (!f.edit_consignatario->Text().isEmpty()) return f.edit_consignatario->Text();
        return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : f.Consignatario_Ini;
    }
    QString Destino() const {
        if (!f.edit_destino->Text().isEmpty()) return f.edit_destino->Text();
        return f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : Campo("DESTINO");
    }
    void Hora(int linha, int coluna) const {
        const QString h = FormataHoraLacre(f.edHoraLacre->Time(), true);
        if (!h.isEmpty()) Imp(linha, coluna, h);
    }
    QString Vias() const { return FormataVias(f.edVias->Value()); }
    // The plants' numbers, each 5 columns after the one before; Col as it was afterwards.
    void ListaSif(int linha, int coluna, const QString& prefixo) const {
        // Closing and reopening runs the query again for each block. With coluna 52 and plants 12
        // and 345, the entries start at 52 and 57 plus Col; restoring Col afterwards keeps the
        // later cells in place.
        f.Q_SIF->Close();
        f.Q_SIF->Open();
        if (f.Q_SIF->IsEmpty()) return;
        const int col = f.Col;
        for (f.Q_SIF->First(); !f.Q_SIF->Eof(); f.Q_SIF->Next()) {
            Imp(linha, coluna, prefixo + f.Q_SIF->FieldByName(QStringLiteral("SIF"))->AsString());
            f.Col += 5;
        }
        f.Col = col;
    }
    // Mode M: the order's observation in two lines of 82.
    void Observacao(int linha1, int linha2, int coluna) const {
        if (!M) return;
        // The raw text is cut before trimming, at character 82 even inside a word: of 200
        // characters, 82 go to each line and the last 36 are not printed. The second line is
        // skipped when its remainder is blank.
        QString obs = Campo("OBSERVACAO_CERTIFICADO");
        if (obs.trimmed().isEmpty()) return;
        Imp(linha1, coluna, RemoveCharCertificadoInspecao(f, obs.left(82).trimmed()));
        obs = obs.mid(82);
        if (!obs.trimmed().isEmpty()) Imp(linha2, coluna, RemoveCharCertificadoInspecao(f, obs.left(82).trimmed()));
    }
    // Today's place and date of the guide blocks: the report's city right-aligned in 24.
    void LocalData(int linha, int cCidade, int cDia, int cMes, int linhaAno, int cAno, bool anoDoisDigitos) const {
        // The date is today's, not the issue date. The year has its own row because one form sets
        // it a row lower; in two digits 2005 gives "05".
        const QDate hoje = Hoje();
        Imp(linha, cCidade, AlinhaDireita(Campo("CIDADE"), 24), normal);
        Imp(linha, cDia, FormataDia(hoje), normal);
        Imp(linha, cMes, MesPorExtenso(hoje.month()), normal);
        Imp(linhaAno, cAno,
            anoDoisDigitos ? rtl::FormatFloat(QStringLiteral("00"), hoje.year() % 100) : FormataAno(hoje), normal);
    }
};

// The full guide blocks: the guide's and Demanta's rows, which differ by a few places.
void guiaCompleta(TF_CertificadoInspecao& f, bool demanta) {
    const Bloco b(f);
    b.CopiaTotais();
    // The shift applies from the shipping place to the seal number: the sender is on row 24 in the
    // guide and 26 in Demanta's. The rows after that do not move evenly, so they carry both
    // numbers.
    const int d = demanta ? 2 : 0;  // Demanta's rows below the totals line
    b.Imp(23, 25, b.Notas());
    b.Imp(23, demanta ? 49 : 55, f.edSerie->Text());
    b.Imp(23, 71, b.Peso());
    b.Imp(23, 92, b.Quantidade(9));
    b.Imp(23, 107, b.Graus());
    b.Imp(24 + d, 31, b.Transferencia(f.edtPontoEmbarque, "PONTO_EMBARQUE"));
    b.Imp(24 + d, 95, b.Transferencia(f.edtRemetente, "REMETENTE"));
    b.Imp(25 + d, 28, b.Transferencia(f.edtMarca, "MARCA"));
    b.Imp(25 + d, 98, b.Consignatario());
    // With the transfer box clear, the origin is printed only in mode M: the report's
    // establishment or, when that is empty, brand and number, such as "ABC - S.I.F 12". The other
    // mode prints just the label and the list of plants.
    if (f.CheckBox2->Checked())
        b.Imp(26 + d, 39, f.edtEstabelecimentoOrigem->Text());
    else if (b.M)
        b.Imp(26 + d, 39,
              !b.Campo("ESTABELECIMENTO_ORIGEM").isEmpty()
                  ? b.Campo("ESTABELECIMENTO_ORIGEM")
                  : b.Campo("MARCA") + QStringLiteral(" - S.I.F ") + b.Campo("SIF"));
    if (b.M) {
        b.ListaSif(26 + d, 52, QStringLiteral(","));
    } else {
        b.Imp(26 + d, demanta ? 52 : 45, QStringLiteral("S.I.F."));
        b.ListaSif(26 + d, demanta ? 58 : 50, QStringLiteral(" "));
    }
    b.Imp(26 + d, 97, b.Transferencia(f.edtEmbarcador, "EMBARCADOR"));
    b.Imp(27 + d, 30, b.Campo("MEIO_TRANSPORTE"));
    b.Imp(27 + d, 92, b.Destino());
    b.Imp(28 + d, 96, b.Campo("NUMERO_LACRE"));
    b.Hora(demanta ? 31 : 28, 40);
    // Mode M fits the observation's two rows between the copies and the date; the other mode has
    // none and puts the year one row below the date.
    if (b.M) {
        b.Imp(demanta ? 31 : 29, 80, b.Vias());
        b.Observacao(demanta ? 32 : 30, demanta ? 33 : 31, 15);
        if (demanta)
            b.LocalData(34, 45, 90, 100, 34, 130, false);
        else
            b.LocalData(32, 25, 77, 95, 32, 126, false);
    } else {
        b.Imp(demanta ? 32 : 29, 75, b.Vias());
        b.LocalData(33, 45, 86, 96, 34, 125, false);
    }
}

}  // namespace

void ImprimeTotaisGuiaTransitoPedido(TF_CertificadoInspecao& f) { guiaCompleta(f, false); }

void ImprimeTotaisGuiaTransitoPedidoDemanta(TF_CertificadoInspecao& f) { guiaCompleta(f, true); }

// CopiaTotais is not called here, so both modes print the Total_ fields as they stand. The
// transfer box is not consulted either: sender, shipper and shipping place come straight from the
// report.
void ImprimeTotaisGuiaTransitoPedidoResumido(TF_CertificadoInspecao& f) {
    const Bloco b(f);
    b.Imp(22, 25, b.Notas());
    b.Imp(22, 49, f.edSerie->Text());
    b.Imp(22, 71, b.Peso());
    b.Imp(22, 92, b.Quantidade(9));
    b.Imp(22, 107, b.Graus());
    b.Imp(25, 31, b.Campo("PONTO_EMBARQUE"));
    b.Imp(25, 95, b.Campo("REMETENTE"));
    b.Imp(26, 31, QStringLiteral("DEMANTA"));
    b.Imp(26, 95, b.Consignatario());
    b.Imp(28, 31,
          !b.Campo("ESTABELECIMENTO_ORIGEM").isEmpty() ? b.Campo("ESTABELECIMENTO_ORIGEM")
                                                       : QStringLiteral("DEMANTA - S.I.F ") + b.Campo("SIF"));
    b.Imp(28, 95, b.Campo("EMBARCADOR"));
    b.Imp(29, 30, b.Campo("MEIO_TRANSPORTE"));
    b.Imp(29, 95, b.Destino());
    // The loading list's time and the typed one have separate rows, so both can appear.
    b.Imp(30, 40, b.Campo("HORA_LACRE"));
    b.Hora(31, 40);
    b.Imp(31, 96, b.Campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + b.Campo("SIF"));
    b.Imp(33, 71, b.Vias());
    b.LocalData(36, 48, 92, 104, 36, 134, true);
}

void ImprimeTotaisGuiaTransitoPedidoTorbel(TF_CertificadoInspecao& f) {
    const Bloco b(f);
    b.Imp(27, 26, b.Notas());
    b.Imp(27, 53, f.edSerie->Text());
    b.Imp(27, 80, b.Peso());
    b.Imp(27, 101, b.Quantidade(9));
    b.Imp(27, 116, b.Graus());
    b.Imp(29, 40, b.Campo("PONTO_EMBARQUE"));
    b.Imp(29, 104, b.Campo("REMETENTE"));
    b.Imp(30, 40, b.Transferencia(f.edtMarca, "MARCA"));
    b.Imp(30, 104, b.Consignatario());
    b.Imp(31, 40,
          !b.Campo("ESTABELECIMENTO_ORIGEM").isEmpty() ? b.Campo("ESTABELECIMENTO_ORIGEM")
                                                       : QStringLiteral(" - S.I.F ") + b.Campo("SIF"));
    b.Imp(31, 104, b.Campo("EMBARCADOR"));
    b.Imp(32, 39, b.Campo("MEIO_TRANSPORTE"));
    b.Imp(32, 104, b.Destino());
    // The typed seal time over the loading list's.
    b.Imp(33, 49, b.Campo("HORA_LACRE"));
    // Has to follow the cell above; an empty typed time prints nothing and leaves the report's.
    b.Hora(33, 49);
    b.Imp(33, 105, b.Campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + b.Campo("SIF"));
    b.Imp(34, 89, b.Vias());
    b.LocalData(40, 49, 99, 113, 40, 143, true);
}

// Two choices shape this block: mode M moves most cells, and a print parameter of 1 adds the
// company's data. Unlike the guide blocks, it is dated with the issue date instead of today's.
void ImprimeTotaisCertificadoSanitarioPedido(TF_CertificadoInspecao& f) {
    const Bloco b(f);
    b.CopiaTotais();
    const bool M = b.M;
    const bool idc = b.IDC() == 1;
    // The issue date: the typed one, else the report's.
    const QDate digitada = f.edit_data_emissao->Date();
    // 30/12/1899 is day zero of Delphi's date type, so an edit holding that day or an earlier one
    // counts as not typed.
    const QDate D = digitada.isValid() && digitada > QDate(1899, 12, 30)
                        ? digitada
                        : f.Q_Relatorio->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    if (M) b.Imp(22, 80, QStringLiteral("Totais"));
    if (M) {
        b.Imp(22, 88, b.Peso());
        b.Imp(22, 107, b.Quantidade(12));
        b.Imp(23, 25, b.Notas());
        b.Imp(23, 75, f.edSerie->Text());
        b.Imp(23, 129, b.Graus());
        b.Imp(24, 5, f.edObsGeral->Text(), textprint::expandido);
        b.Imp(25, 28, b.Transferencia(f.edtPontoEmbarque, "PONTO_EMBARQUE"));
    } else {
        b.Imp(23, 77, b.Peso());
        b.Imp(23, 97, b.Quantidade(10));
        b.Imp(23, 30, b.Notas());
        b.Imp(23, 60, f.edSerie->Text());
        b.Imp(23, 113, b.Graus());
        b.Imp(25, 15, f.edObsGeral->Text(), textprint::expandido);
    }
    if (M) {
        QString remetente = f.CheckBox2->Checked()             ? f.edtRemetente->Text()
                            : !f.edit_remetente->Text().isEmpty() ? f.edit_remetente->Text()
                                                                  : b.Campo("REMETENTE");
        b.Imp(25, 92, remetente);
    }
    // The city is printed once: on row 26 when the parameter is 1, otherwise in the date line at
    // the end. The company's name appears only with the parameter set and outside mode M, on rows
    // 26 and 28.
    const QString cidade = f.Q_Empresa->FieldByName(QStringLiteral("CIDADE"))->AsString();
    const QString empresa = f.Q_Empresa->FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString();
    if (idc) b.Imp(26, 37, cidade);
    if (idc && !M) b.Imp(26, 103, empresa);
    if (M)
        b.Imp(26, 27, f.CheckBox2->Checked() ? f.edtMarca->Text() : QStringLiteral("DEMANTA"));
    else
        b.Imp(27, 33, b.Transferencia(f.edtMarca, "MARCA"));
    b.Imp(M ? 26 : 27, M ? 96 : 103, b.Consignatario());
    if (M) {
        b.Imp(27, 36, b.Transferencia(f.edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM"));
        b.Imp(27, 93, b.Transferencia(f.edtEmbarcador, "EMBARCADOR"));
    }
    if (idc) b.Imp(28, 47, QStringLiteral("S.I.F. ") + b.Campo("SIF"));
    if (idc && !M) b.Imp(28, 103, empresa);
    if (M) {
        b.Imp(27, 52, QStringLiteral("S.I.F."));
        b.ListaSif(27, 58, QStringLiteral(" "));
    } else {
        b.ListaSif(28, 52, QStringLiteral(" "));
    }
    // The "Rodoviário - " prefix needs the parameter set and mode M off; the text then starts at
    // column 39 instead of 35.
    if (M)
        b.Imp(28, 27, b.Campo("MEIO_TRANSPORTE"));
    else if (!idc)
        b.Imp(29, 35, b.Campo("MEIO_TRANSPORTE"));
    else
        b.Imp(29, 39, QStringLiteral("Rodoviário - ") + b.Campo("MEIO_TRANSPORTE"));
    b.Imp(M ? 28 : 29, M ? 88 : 96, b.Destino());
    if (M) b.Observacao(29, 30, 74);
    b.Hora(M ? 29 : 30, M ? 39 : 47);
    b.Imp(30, M ? 20 : 100, b.Campo("NUMERO_LACRE"));
    // With no copies typed the position is left untouched.
    if (f.edVias->Value() > 0) b.Imp(31, M ? 93 : 87, b.Vias());
    // The report's date may be missing too; an invalid QDate has month 0, which has no name, so
    // the month stays empty.
    const QString dia = FormataDia(D), mes = D.isValid() ? MesPorExtenso(D.month()) : QString(), ano = FormataAno(D);
    if (!idc) {
        b.Imp(M ? 33 : 34, M ? 71 : 55, cidade, normal);
        b.Imp(M ? 33 : 34, M ? 109 : 94, dia, normal);
        b.Imp(M ? 33 : 34, M ? 121 : 106, mes, normal);
        b.Imp(M ? 33 : 34, M ? 150 : 135, ano, normal);
    } else {
        // With the parameter set the date is on row 34 in both modes. In mode M its cells also
        // move 25 columns left, the day from 109 to 84; outside it the columns are the same as
        // above.
        b.Imp(34, M ? 84 : 94, dia, normal);
        b.Imp(34, M ? 96 : 106, mes, normal);
        b.Imp(34, M ? 125 : 135, ano, normal);
    }
}
