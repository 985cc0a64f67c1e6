<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name>Velmorant</name>
    <message>
        <source>:allocate_now:</source>
        <translation>Pesan ruang sekarang</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Naik satu tingkat</translation>
    </message>
    <message>
        <source>:basic_encrypt:</source>
        <translation>Enkripsi sederhana</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Velmorant का एक उत्पाद</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enter से संदेश भेजें</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>साइन आउट</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>संपर्क</translation>
    </message>
    <message>
        <source>:create:</source>
        <translation>Buat</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>एकल फ़ाइल बनाई जा रही है</translation>
    </message>
    <message>
        <source>:creating_vu:</source>
        <translation>Membuat unit virtual</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>डीकंप्रेस हो रहा है</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>डिक्रिप्ट</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>डिक्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:delete:</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>:double_encrypt:</source>
        <translation>Enkripsi ganda</translation>
    </message>
    <message>
        <source>:dynamic_store:</source>
        <translation>Penyimpanan dinamis (Disarankan)</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>एन्क्रिप्ट</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>एन्क्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:error_creating_vu:</source>
        <translation>Unit virtual tidak dapat dibuat. Periksa lokasi dan ruang kosong.</translation>
    </message>
    <message>
        <source>:error_uv_oversize2:</source>
        <translation>Pilih ukuran yang lebih kecil</translation>
    </message>
    <message>
        <source>:error_uv_oversize:</source>
        <translation>Ukuran unit akan melebihi ruang disk yang tersedia.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Ekstrak</translation>
    </message>
    <message>
        <source>:extracting:</source>
        <translation>Mengekstrak</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>अक्सर पूछे जाने वाले प्रश्न</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Gagal membaca berkas. Berkas tidak valid atau rusak.</translation>
    </message>
    <message>
        <source>:finish:</source>
        <translation>Selesai</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>सामान्य</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>निर्देशिका ट्री बनाई जा रही है</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Velmorant के बारे में</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>फ़ाइलें डिक्रिप्ट करें</translation>
    </message>
    <message>
        <source>:hint_dynamic_store:</source>
        <translation>Ukuran unit bersifat variabel dan tidak ada ruang yang dipesan untuk berkas</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>फ़ाइलें और फ़ोल्डर एन्क्रिप्ट करें</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>वर्चुअल ड्राइव में फ़ाइलें जोड़ी जा रही हैं ...</translation>
    </message>
    <message>
        <source>:hint_static_store:</source>
        <translation>Ukuran unit tetap dan dapat dipesan saat pembuatan</translation>
    </message>
    <message>
        <source>:import_vu:</source>
        <translation>Impor unit yang ada</translation>
    </message>
    <message>
        <source>:key_quality_good:</source>
        <translation>Kekuatan kata sandi: Baik</translation>
    </message>
    <message>
        <source>:key_quality_invalid:</source>
        <translation>Kekuatan kata sandi: Tidak dapat diterima</translation>
    </message>
    <message>
        <source>:key_quality_low:</source>
        <translation>Kekuatan kata sandi: Rendah</translation>
    </message>
    <message>
        <source>:key_quality_medium:</source>
        <translation>Kekuatan kata sandi: Sedang</translation>
    </message>
    <message>
        <source>:key_quality_very_good:</source>
        <translation>Kekuatan kata sandi: Tinggi</translation>
    </message>
    <message>
        <source>:key_quality_very_low:</source>
        <translation>Kekuatan kata sandi: Sangat rendah</translation>
    </message>
    <message>
        <source>:kxvu:</source>
        <translation>Unit Virtual Velmorant</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>भाषा</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>भाषा बदलें</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>भाषा चयन</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>लोड हो रहा है...</translation>
    </message>
    <message>
        <source>:location:</source>
        <translation>Lokasi</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>मैं</translation>
    </message>
    <message>
        <source>:new_virtual_unit_message:</source>
        <translation>Ini adalah asisten pembuatan unit virtual baru. Asisten ini akan memandu Anda sepanjang proses. Drive virtual adalah berkas fisik terenkripsi yang dapat berfungsi sebagai wadah untuk berkas dan folder.</translation>
    </message>
    <message>
        <source>:new_virtual_unit_title:</source>
        <translation>Buat unit virtual baru</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Berikutnya</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>नहीं</translation>
    </message>
    <message>
        <source>:no_encrypt:</source>
        <translation>Tanpa enkripsi (tidak disarankan)</translation>
    </message>
    <message>
        <source>:no_vu:</source>
        <translation>Tidak ada unit virtual yang terbuka</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>:open:</source>
        <translation>Buka</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Buka berkas</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Buka folder</translation>
    </message>
    <message>
        <source>:partition_sel:</source>
        <translation>Partisi terpilih</translation>
    </message>
    <message>
        <source>:partition_size:</source>
        <translation>Ukuran partisi</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Kata sandi</translation>
    </message>
    <message>
        <source>:previous:</source>
        <translation>Sebelumnya</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message>
        <source>:rem_space:</source>
        <translation>Ruang tersisa</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Ulangi kata sandi</translation>
    </message>
    <message>
        <source>:save_new_unit:</source>
        <translation>Simpan drive virtual baru sebagai ...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>फ़ोल्डर चुनें</translation>
    </message>
    <message>
        <source>:size:</source>
        <translation>Ukuran</translation>
    </message>
    <message>
        <source>:static_store:</source>
        <translation>Kapasitas tetap</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>चित्र से निकालें</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>चित्र में छिपाएँ</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>स्टेग्नोग्राफ़ी</translation>
    </message>
    <message>
        <source>:stoping:</source>
        <translation>Menghentikan operasi ...</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>सहायता</translation>
    </message>
    <message>
        <source>:unit_name:</source>
        <translation>Nama unit</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>Berkas belum dipilih</translation>
    </message>
    <message>
        <source>:uv_locking:</source>
        <translation>Drive virtual Anda diblokir sementara. Sisa menit:</translation>
    </message>
    <message>
        <source>:uv_not_this_contact:</source>
        <translation>Unit yang dipilih bukan milik pengguna ini.</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>यह कार्य करने के लिए अपना कनेक्शन जाँचें।</translation>
    </message>
    <message>
        <source>:virtual_unit_basics:</source>
        <translation>Nama dan ukuran unit</translation>
    </message>
    <message>
        <source>:virtual_unit_created_successfully:</source>
        <translation>Unit virtual berhasil dibuat</translation>
    </message>
    <message>
        <source>:virtual_unit_list:</source>
        <translation>Daftar unit virtual</translation>
    </message>
    <message>
        <source>:virtual_unit_security:</source>
        <translation>Keamanan unit virtual</translation>
    </message>
    <message>
        <source>:virtual_unit_security_question:</source>
        <translation>Bagaimana Anda ingin mengenkripsi unit ini?</translation>
    </message>
    <message>
        <source>:virtual_unit_store:</source>
        <translation>Penyimpanan drive virtual</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>वर्चुअल यूनिट</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>आपका मित्र बनना चाहता है।</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant चलने का प्रयास करेगा। लेकिन सर्वोत्तम परिणामों के लिए </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>कम से कम 1024x768 का रिज़ॉल्यूशन होना चाहिए</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>आपकी स्क्रीन का रिज़ॉल्यूशन Velmorant के लिए बहुत छोटा है।</translation>
    </message>
    <message>
        <source>:warn_uv_unselected_file:</source>
        <translation>Belum ada berkas yang dipilih</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>लिख रहे हैं ...</translation>
    </message>
    <message>
        <source>:wrong_password:</source>
        <translation>Kata sandi salah</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>हाँ</translation>
    </message>
</context>
</TS>
