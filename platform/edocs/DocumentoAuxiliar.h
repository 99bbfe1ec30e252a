#pragma once
// What the auxiliary documents the NF-e component draws from an XML share (the NFC-e's DANFE, the
// events' prints): reading the XML the authority answered, the masks the printed documents use, and the
// print of a finished document.

#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QString>

#include "platform/report/Report.h"

namespace edocs {

// The XML parsed; an empty text raises EspdNFe with vazio, one that does not parse with the reason and
// its place ("<documento> inválido: ... (linha n, coluna m).").
QDomDocument LeXmlDocumento(const QString& xml, const QString& documento, const QString& vazio);

// The first element below el along a path of names ("ide/mod"), or a null element.
QDomElement Elemento(const QDomElement& el, const QString& caminho);
// Its text, trimmed; empty when the element is missing.
QString TextoDe(const QDomElement& el, const QString& caminho);
// The first element of that name anywhere in the document.
QDomElement Primeiro(const QDomDocument& doc, const QString& nome);

// "11.222.333/0001-81", "123.456.789-09"; other texts as they are.
QString FormataCnpjCpf(const QString& documento);
// The 44 digits in eleven groups of four, separated by a space.
QString ChaveEmGrupos(const QString& chave);
// A value of the XML ("1234.5") with decimal comma and thousands points at the decimals given.
QString FormataValor(const QString& valor, int decimais = 2);
// A quantity with at least minimo and at most maximo decimals ("10.0000" -> "10,000").
QString FormataQuantidade(const QString& valor, int minimo = 3, int maximo = 4);
// A date-time of the XML ("2026-03-10T09:30:00-03:00") as "10/03/2026 09:30:00", the time as written.
QString FormataDataHora(const QString& valor);

// A printed document: its PDF in the print output folder when one is set ("<documento>_<key>.pdf",
// "-2", "-3" ... when the name is taken); without the folder nothing is written, as the component's
// other prints.
void ImprimeDocumentoAuxiliar(const report::Document& documento, const QString& nome, const QString& chave);

// Lays a document's texts top to bottom in one band, each text measured at its width so that nothing
// overlaps the next; y is where the next row starts (mm from the band's top).
class Diagramacao {
  public:
    Diagramacao(report::Band& band, double largura) : band_(band), largura_(largura) {}
    double y = 0;
    double Largura() const { return largura_; }
    static QFont Fonte(double pontos, bool negrito = false);
    // A text in the box from (left, y) of that width, wrapped; returns its height. y does not move.
    double Texto(const QString& texto, double left, double width, double pontos, bool negrito = false,
                 report::TAlignment alinhamento = report::TAlignment::Left);
    // A row across the width; y moves below it.
    void Linha(const QString& texto, double pontos, bool negrito = false,
               report::TAlignment alinhamento = report::TAlignment::Center);
    // A row that must stay one line (a key, a number and its date): its font made smaller, down to 5
    // points, until it fits the width.
    void LinhaUnica(const QString& texto, double pontos, bool negrito = false,
                    report::TAlignment alinhamento = report::TAlignment::Center);
    // A caption on the left and its value on the right of one row; y moves below it.
    void Par(const QString& rotulo, const QString& valor, double pontos, bool negrito = false);
    // A rule across the width with a little room around it.
    void Traco(double espaco = 1.2);
    void Espaco(double mm) { y += mm; }
    // A box from y of that height, with a caption in small capitals on its top line and the value below.
    void Caixa(const QString& rotulo, const QString& valor, double left, double width, double altura,
               double pontos = 9, bool negrito = false);
    report::Band& Banda() { return band_; }

  private:
    report::Band& band_;
    double largura_;
    int n_ = 0;
};

}  // namespace edocs
