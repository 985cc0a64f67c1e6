<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name>Velmorant</name>
    <message>
        <source>:all_files:</source>
        <translation>Semua file</translation>
    </message>
    <message>
        <source>:all_image_file_supported:</source>
        <translation>Semua format gambar yang didukung</translation>
    </message>
    <message>
        <source>:back:</source>
        <translation>Kembali</translation>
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
        <source>:create_dna:</source>
        <translation>Buat DNA</translation>
    </message>
    <message>
        <source>:create_dna_error:</source>
        <translation>Tidak dapat membuat file DNA</translation>
    </message>
    <message>
        <source>:create_unique_file:</source>
        <translation>Buat satu file</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>एकल फ़ाइल बनाई जा रही है</translation>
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
        <source>:encrypt:</source>
        <translation>एन्क्रिप्ट</translation>
    </message>
    <message>
        <source>:encrypted_file_owner:</source>
        <translation>Pemilik file</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>एन्क्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:error_folder_not_selected:</source>
        <translation>Jika Anda ingin file terenkripsi disimpan di folder lain, Anda harus memilihnya</translation>
    </message>
    <message>
        <source>:error_image_not_supported:</source>
        <translation>Format file salah atau tidak didukung</translation>
    </message>
    <message>
        <source>:error_image_too_small:</source>
        <translation>Gambar yang dipilih terlalu kecil untuk memuat file yang dipilih. Anda harus memilih gambar yang lebih besar.</translation>
    </message>
    <message>
        <source>:extract:</source>
        <translation>Ekstrak</translation>
    </message>
    <message>
        <source>:falta_name_file_out:</source>
        <translation>Anda belum menentukan nama file yang akan diekstrak.</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>अक्सर पूछे जाने वाले प्रश्न</translation>
    </message>
    <message>
        <source>:file_destiny_settings:</source>
        <translation>Tujuan file</translation>
    </message>
    <message>
        <source>:file_destiny_title:</source>
        <translation>Pilih cara file tujuan akan disimpan</translation>
    </message>
    <message>
        <source>:file_read_error:</source>
        <translation>Gagal membaca file. File tidak valid atau rusak.</translation>
    </message>
    <message>
        <source>:file_to_crypt:</source>
        <translation>File yang disembunyikan</translation>
    </message>
    <message>
        <source>:file_to_decrypt:</source>
        <translation>File yang diekstrak</translation>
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
        <source>:hide:</source>
        <translation>Sembunyikan</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Velmorant के बारे में</translation>
    </message>
    <message>
        <source>:hint_create_unique_file:</source>
        <translation>Kemas seluruh pilihan ke dalam satu file terenkripsi</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>फ़ाइलें डिक्रिप्ट करें</translation>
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
        <source>:hint_keep_original_files:</source>
        <translation>Simpan file asli setelah operasi</translation>
    </message>
    <message>
        <source>:hint_replace_original:</source>
        <translation>File terenkripsi menggantikan tempat dan nama file asli</translation>
    </message>
    <message>
        <source>:hint_to_me:</source>
        <translation>Enkripsi hanya untuk saya. File hanya dapat didekripsi oleh pengguna ini.</translation>
    </message>
    <message>
        <source>:hint_to_other:</source>
        <translation>Enkripsi dengan DNA independen. Anda dapat membagikan DNA sendiri kepada orang yang ingin Anda beri akses ke file.</translation>
    </message>
    <message>
        <source>:invalid_dna:</source>
        <translation>Tidak dapat membaca file DNA. Format tidak terbaca atau file rusak</translation>
    </message>
    <message>
        <source>:keep_original_files:</source>
        <translation>Simpan file asli</translation>
    </message>
    <message>
        <source>:keep_struct:</source>
        <translation>Pertahankan struktur folder sumber</translation>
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
        <source>:look_for_dna:</source>
        <translation>Cari DNA</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>मैं</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>नहीं</translation>
    </message>
    <message>
        <source>:no_file_error:</source>
        <translation>Belum ada file yang dipilih</translation>
    </message>
    <message>
        <source>:not_decrypted_items:</source>
        <translation>Item berikut berada setelah file paket dan tidak didekripsi:</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>:open_files:</source>
        <translation>Buka file</translation>
    </message>
    <message>
        <source>:open_folders:</source>
        <translation>Buka folder</translation>
    </message>
    <message>
        <source>:operation_aborted:</source>
        <translation>Operasi dibatalkan</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Kata sandi</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message>
        <source>:replace_original:</source>
        <translation>Ganti file asli</translation>
    </message>
    <message>
        <source>:replace_warning:</source>
        <translation>Opsi ini akan menghapus file secara permanen setelah dienkripsi. Gunakan dengan hati-hati.</translation>
    </message>
    <message>
        <source>:save_as:</source>
        <translation>Simpan sebagai...</translation>
    </message>
    <message>
        <source>:save_in_same_folder:</source>
        <translation>Simpan di folder yang sama</translation>
    </message>
    <message>
        <source>:select_file:</source>
        <translation>Pilih file</translation>
    </message>
    <message>
        <source>:select_files:</source>
        <translation>Telusuri...</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>फ़ोल्डर चुनें</translation>
    </message>
    <message>
        <source>:select_image:</source>
        <translation>Pilih gambar</translation>
    </message>
    <message>
        <source>:select_image_text:</source>
        <translation>Gambar:</translation>
    </message>
    <message>
        <source>:select_individually:</source>
        <translation>Pilih satu per satu</translation>
    </message>
    <message>
        <source>:skipped_items:</source>
        <translation>Item berikut tidak dapat dibaca dan dilewati:</translation>
    </message>
    <message>
        <source>:specific_folder:</source>
        <translation>Folder tertentu</translation>
    </message>
    <message>
        <source>:stand_alone_dna:</source>
        <translation>DNA independen</translation>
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
        <source>:stegano_oversize_file:</source>
        <translation>File yang dipilih lebih besar daripada yang dapat dimuat gambar Anda. Ukuran file maksimum:</translation>
    </message>
    <message>
        <source>:stegano_oversize_image:</source>
        <translation>Gambar yang dipilih terlalu kecil untuk memuat file yang dipilih. Ukuran gambar minimum:</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>स्टेग्नोग्राफ़ी</translation>
    </message>
    <message>
        <source>:steganography_successfull:</source>
        <translation>Steganografi berhasil</translation>
    </message>
    <message>
        <source>:successful_decrypt:</source>
        <translation>Berhasil didekripsi</translation>
    </message>
    <message>
        <source>:successful_encryption:</source>
        <translation>Enkripsi berhasil</translation>
    </message>
    <message>
        <source>:successfull_extraction:</source>
        <translation>Ekstraksi berhasil</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>सहायता</translation>
    </message>
    <message>
        <source>:unknown_error:</source>
        <translation>Terjadi kesalahan. Periksa keberadaan file yang terlibat dan DNA-nya.</translation>
    </message>
    <message>
        <source>:unreached_dna:</source>
        <translation>Tidak dapat membuka file DNA</translation>
    </message>
    <message>
        <source>:unselected_dna:</source>
        <translation>DNA belum dipilih</translation>
    </message>
    <message>
        <source>:unselected_file:</source>
        <translation>File belum dipilih</translation>
    </message>
    <message>
        <source>:unselected_folder:</source>
        <translation>Folder belum dipilih</translation>
    </message>
    <message>
        <source>:unselected_image:</source>
        <translation>Gambar belum dipilih</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>यह कार्य करने के लिए अपना कनेक्शन जाँचें।</translation>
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
        <source>:warning_convert_image:</source>
        <translation>Untuk enkripsi, gambar harus berformat BMP. Karena format ini berbeda dari yang dipilih, kami akan mengonversinya untuk Anda. Apakah Anda setuju?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>लिख रहे हैं ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>हाँ</translation>
    </message>
</context>
</TS>
